// The desktop shell: reads the command line, opens the log, installs the real
// platform services, builds the application entry on the window's stage and
// runs the loop until the window closes.
#include <exception>
#include <optional>
#include <string>

#include "VsVersion.h"
#include "app/AppShell.h"
#include "app/DesktopSession.h"
#include "app/VarentoSlotsAndroid.h"
#include "app/WeeklyNotifications.h"
#include "cli/CommandLine.h"
#include "platform/core/Logger.h"
#include "platform/core/RealEventLoop.h"
#include "platform/core/Services.h"
#include "platform/core/Xoshiro.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/display/Stage.h"
#include "platform/notify/FileNotificationService.h"
#include "platform/os/AssetDir.h"
#include "platform/os/BundledTimeServer.h"
#include "platform/os/DataDir.h"
#include "platform/os/DataDirLock.h"
#include "platform/os/GameLogFile.h"
#include "platform/os/SettingsFile.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlLoopWaiter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/StartupError.h"
#include "platform/sqlite/SqliteStore.h"

namespace {

using namespace vs;

// fullscreen: the window mode asked for on the command line, none when not asked
// (the one the player left the game in); timeServerUrl: where the clock comes from.
int play(std::optional<bool> fullscreen, const std::string& timeServerUrl) {
    // Lives to the process's end: SDL may log while it goes.
    static Logger log;
    sendSdlLogTo(log);
    // What logs before the services are installed and after they are gone.
    struct ProgramLog {
        explicit ProgramLog(LogSink& l) { setProgramLog(&l); }
        ~ProgramLog() { setProgramLog(nullptr); }
    } programLog(log);
    openGameLogFile(log);
    log.info("startup", std::string("Varento Slots ") + VS_VERSION);
    try {
        // The folder and its lock come before anything is shown or opened: a
        // second run on the same account leaves the first one untouched.
        const DataDir data = defaultDataDir();
        if (!data.ok()) {
            reportStartupError(log, data.error);
            return 1;
        }
        const std::string& dataDir = data.path;
        DataDirLock lock(dataDir);
        if (!lock.held()) {
            reportStartupError(log, lock.error());
            return 1;
        }

        // Read before the window opens, so that it opens in the mode the player left it in.
        SettingsFile settings(dataDir + "/" + SettingsFile::FILE_NAME, &log);
        SdlLoopWaiter waiter;
        RealEventLoop loop(waiter);
        SdlWindowOptions windowOptions;
        windowOptions.needsDisplay = true;
        windowOptions.windowClass = VS_APP_ID;
        windowOptions.iconSvg = iconPath();
        // The command line's mode holds for this run alone; the remembered one stays as it is.
        windowOptions.fullscreen = fullscreen.value_or(DesktopSession::rememberedFullscreen(&settings));
        SdlWindow window(loop, windowOptions);
        waiter.setWindow(&window);
        // Once the game can show itself: its own time server when the one it
        // is set to is on this machine and silent, ended with the game.
        BundledTimeServer timeServer(timeServerUrl, programFolder(), log);

        // Not before the window: a start that cannot show the game makes no account.
        if (!lock.lockDatabase()) {
            reportStartupError(log, lock.error());
            return 1;
        }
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
        services.timeServerUrl = timeServerUrl;
        services.settings = &settings;
        services.window = &window;
        AppShell shell(services);
        VarentoSlotsAndroid& app = shell.build(window.stage().root());
        app.onQuitRequested = [&loop] { loop.quit(); };
        window.stage().onResize = [&app](int w, int h) { app.onDisplayResized(w, h); };
        window.onActivate = [&app] { app.onAppActivated(); };
        window.onDeactivate = [&app] { app.onAppDeactivated(); };
        window.onKey = [&app](const KeyEvent& e) { app.onKey(e); };
        window.onQuit = [&app] { app.onCloseRequested(); };

        loop.run();
        return 0;
    } catch (const std::exception& e) {
        reportStartupError(log, e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    vs::cli::CommandLine cli("varento-slots",
                             "Varento Slots: six video slot games, a card-pick bonus and a gamble page, played for "
                             "play credits only.");
    bool fullscreen = false, windowed = false;
    CLI::Option* whole = cli.app().add_flag("--fullscreen", fullscreen, "play on the whole screen this run");
    cli.app().add_flag("--windowed", windowed, "play in a window this run")->excludes(whole);
    std::string timeServer = VS_TIME_SERVER_URL;
    cli.app().add_option("--time-server", timeServer,
                          "the time server's address, http://HOST:PORT/ (default " + timeServer +
                              "; on this machine and silent, the game starts its own)")
        ->option_text("URL");
    return cli.run(argc, argv, [&] {
        std::optional<bool> mode;
        if (fullscreen || windowed) mode = fullscreen;
        return play(mode, timeServer);
    });
}
