// The desktop shell: installs the real platform services, builds the
// application entry on the window's stage and runs the loop until the window
// closes.
#include <exception>
#include <string>

#include "app/AppShell.h"
#include "app/DesktopSession.h"
#include "app/VarentoSlotsAndroid.h"
#include "app/WeeklyNotifications.h"
#include "platform/core/RealEventLoop.h"
#include "platform/core/Services.h"
#include "platform/core/StderrLog.h"
#include "platform/core/Xoshiro.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/display/Stage.h"
#include "platform/notify/FileNotificationService.h"
#include "platform/os/DataDir.h"
#include "platform/os/DataDirLock.h"
#include "platform/os/SettingsFile.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlLoopWaiter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/StartupError.h"
#include "platform/sqlite/SqliteStore.h"

int main() {
    using namespace vs;
    try {
        // The folder and its lock come before anything is shown or opened: a
        // second run on the same account leaves the first one untouched.
        const DataDir data = defaultDataDir();
        if (!data.ok()) {
            reportStartupError(data.error);
            return 1;
        }
        const std::string& dataDir = data.path;
        DataDirLock lock(dataDir);
        if (!lock.held()) {
            reportStartupError(lock.error());
            return 1;
        }

        StderrLog log;
        // Read before the window opens, so that it opens in the mode the player left it in.
        SettingsFile settings(dataDir + "/" + SettingsFile::FILE_NAME, &log);
        SdlLoopWaiter waiter;
        RealEventLoop loop(waiter);
        SdlWindowOptions windowOptions;
        SdlWindow window(loop, windowOptions);
        waiter.setWindow(&window);
        if (DesktopSession::rememberedFullscreen(&settings)) window.setFullscreen(true);

        SqliteStore store(loop, &log);
        CurlHttpClient http(loop);
        SdlAudio audio(loop);
        // A schedule lost with a damaged file is made again as on a first run.
        FileNotificationService notifications(loop, dataDir + "/notifications.txt", &log,
                                              [&loop](NotificationService& service) {
                                                  registerNotifications(service, loop.nowMs());
                                              });
        XoshiroRandom random;

        // Ends the app and the shared instances while every service above still
        // exists, also when start-up throws.
        Services services = Services::of(loop, random, log, store, http, notifications, audio, dataDir,
                                         ScreenSize{window.stage().width(), window.stage().height()});
        services.settings = &settings;
        services.window = &window;
        AppShell shell(services);
        VarentoSlotsAndroid& app = shell.build(window.stage().root());
        app.onQuitRequested = [&loop] { loop.quit(); };
        window.stage().onResize = [&app](int w, int h) { app.onDisplayResized(w, h); };
        window.onActivate = [&app] { app.onAppActivated(); };
        window.onDeactivate = [&app] { app.onAppDeactivated(); };
        window.onKey = [&app](const KeyEvent& e) { app.onKey(e); };
        window.onQuit = [&loop] { loop.quit(); };

        loop.run();
        return 0;
    } catch (const std::exception& e) {
        reportStartupError(e.what());
        return 1;
    }
}
