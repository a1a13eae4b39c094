// The desktop shell: installs the real platform services, builds the
// application entry on the window's stage and runs the loop until the window
// closes.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/ArtCatalog.h"
#include "app/VarentoSlotsAndroid.h"
#include "client/PageCatalog.h"
#include "client/SoundManager.h"
#include "client/SyncTimer.h"
#include "platform/core/RealEventLoop.h"
#include "platform/core/Services.h"
#include "platform/core/StderrLog.h"
#include "platform/core/Xoshiro.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/display/Stage.h"
#include "platform/notify/FileNotificationService.h"
#include "platform/sdl/DataDir.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlLoopWaiter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sqlite/SqliteStore.h"
#include "properties/PropertiesHolder.h"

namespace {

// Ends the app while every platform service still exists, also when start-up
// throws: the shared instances (the store's holder, the clock, the cues) would
// otherwise be destroyed after the services they call, at static destruction.
// The app goes first so that its last save is issued before the store drains
// its queue and closes.
class ShellTeardown {
public:
    explicit ShellTeardown(std::unique_ptr<vs::VarentoSlotsAndroid>& app) : app_(app) {}
    ShellTeardown(const ShellTeardown&) = delete;
    ShellTeardown& operator=(const ShellTeardown&) = delete;
    ~ShellTeardown() {
        app_.reset();
        vs::SoundManager::reset();
        vs::SyncTimer::resetSharedInstance();
        vs::PropertiesHolder::resetInstance();
        if (vs::Services::installed()) vs::Services::uninstall();
    }

private:
    std::unique_ptr<vs::VarentoSlotsAndroid>& app_;
};

}  // namespace

int main() {
    using namespace vs;
    try {
        StderrLog log;
        SdlLoopWaiter waiter;
        RealEventLoop loop(waiter);
        SdlWindowOptions windowOptions;
        SdlWindow window(loop, windowOptions);
        waiter.setWindow(&window);

        const std::string dataDir = defaultDataDir();
        SqliteStore store(loop, &log);
        CurlHttpClient http(loop);
        SdlAudio audio(loop);
        FileNotificationService notifications(loop, dataDir + "/notifications.txt");
        XoshiroRandom random;

        Services services;
        services.loop = &loop;
        services.random = &random;
        services.log = &log;
        services.store = &store;
        services.http = &http;
        services.notifications = &notifications;
        services.audio = &audio;
        services.dataDir = dataDir;
        services.screen = ScreenSize{window.stage().width(), window.stage().height()};
        std::unique_ptr<VarentoSlotsAndroid> app;
        Services::install(services);
        ShellTeardown teardown(app);

        registerAllArt();
        registerAllPages();

        app = std::make_unique<VarentoSlotsAndroid>(window.stage().root());
        window.stage().onResize = [&app](int w, int h) { app->onDisplayResized(w, h); };
        window.onActivate = [&app] { app->onAppActivated(); };
        window.onKey = [&app](int button, bool down) {
            const char key = static_cast<char>('0' + button);
            if (down) {
                app->keyDown(key, false);
            } else {
                app->keyUp(key);
            }
        };
        window.onQuit = [&loop] { loop.quit(); };

        loop.run();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Varento Slots could not start: %s\n", e.what());
        return 1;
    }
}
