// The desktop's keys and focus around the game: F11 and Alt+Enter switch the
// window's mode, M the sound; both are remembered in the settings file of the
// data folder, apart from the account. A lost focus mutes until it returns.
#include <gtest/gtest.h>


#include "app/DesktopSession.h"
#include "platform/os/SettingsFile.h"
#include "support/AppHarness.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

using test::AppHarness;
using test::AppOptions;
using test::TempFolder;
using test::fileBytes;


// Drives a whole app through AppHarness with key presses and focus changes, then looks at the
// window, the audio, the sound_off_mc sign and the settings. The first test runs two apps one
// after the other on the same data folder, so the settings file is all that carries the choices
// across. The second works in memory and sets the player's mute against the one from lost focus.
// The last calls rememberedFullscreen directly with stored texts.
AppOptions onFolder(const std::string& dir) {
    AppOptions o;
    o.dataDir = dir;
    return o;
}

TEST(DesktopSession, KeysSwitchFullScreenAndSoundAndTheNextRunRemembers) {
    TempFolder folder("vs-desktop-");
    const std::string file = folder.path() + "/" + SettingsFile::FILE_NAME;
    {
        AppHarness app(onFolder(folder.path()));
        // Taken before any key, so an unchanged count at the end shows that no switch issued an
        // account save.
        const std::uint64_t saves = app.app().account()->saver().issued();
        app.key(Key::F11);
        EXPECT_TRUE(app.window.fullscreen());
        app.key(Key::Enter);
        EXPECT_TRUE(app.window.fullscreen()) << "Enter alone is no window key";
        app.key(Key::Enter, true);
        EXPECT_FALSE(app.window.fullscreen());
        // The third switch: F11 on, Alt+Enter off, F11 on again. It leaves full screen on, so the
        // file below holds 1.
        app.key(Key::F11);
        EXPECT_FALSE(app.visible("sound_off_mc"));
        app.key(Key::M);
        EXPECT_TRUE(app.audio.muted());
        EXPECT_TRUE(app.visible("sound_off_mc")) << "the screen says the sound is off";
        EXPECT_EQ(app.window.switches, 3);
        EXPECT_EQ(fileBytes(file), "varento-settings 1\ndisplay_fullscreen=1\nsound_muted=1\n");
        // Nothing of it goes near the account.
        EXPECT_EQ(app.app().account()->saver().issued(), saves);
        EXPECT_FALSE(app.stored(DesktopSession::FULLSCREEN_SETTING));
    }
    {
        AppHarness app(onFolder(folder.path()));
        EXPECT_TRUE(app.audio.muted()) << "the sound stays off";
        EXPECT_TRUE(app.visible("sound_off_mc"));
        EXPECT_TRUE(DesktopSession::rememberedFullscreen(app.settings.get()));
        app.key(Key::M);
        EXPECT_FALSE(app.audio.muted());
        EXPECT_FALSE(app.visible("sound_off_mc"));
    }
    SettingsFile reread(file, nullptr);
    // Turning the sound back on stores 0 and does not remove the entry.
    EXPECT_EQ(reread.get(DesktopSession::MUTED_SETTING), "0");
}

TEST(DesktopSession, ALostFocusMutesUntilItReturnsAndWhatPlaysStaysTheSame) {
    AppHarness app(test::inMemory());
    app.client().initGame(1);
    // Counts recorded Play actions, so a cue started while muted still shows up.
    const auto plays = [&] { return app.audio.entries(RecordingAudio::Action::Play).size(); };
    app.focusLost();
    EXPECT_TRUE(app.audio.muted());
    EXPECT_FALSE(app.visible("sound_off_mc")) << "only the player's choice shows";
    const std::size_t before = plays();
    app.press(2);  // a line button plays its cue as ever
    EXPECT_EQ(plays(), before + 1);
    app.focusGained();
    EXPECT_FALSE(app.audio.muted());

    // The player's M holds through the focus coming and going.
    app.key(Key::M);
    // The sound has two reasons to be off, the player's choice and the lost focus, and is heard
    // only when neither holds. Regaining focus clears just the second.
    app.focusLost();
    app.focusGained();
    EXPECT_TRUE(app.audio.muted());
    app.focusLost();
    // This M takes back the player's mute while the focus is away; the sound returns only with the
    // focus.
    app.key(Key::M);
    EXPECT_TRUE(app.audio.muted()) << "still out of focus";
    app.focusGained();
    EXPECT_FALSE(app.audio.muted());
}

TEST(DesktopSession, AStoredChoiceThatDoesNotReadIsOffAndLogged) {
    MemorySettings settings;
    CapturingLog log;
    VirtualEventLoop loop;
    Services s;
    s.loop = &loop;
    s.log = &log;
    // rememberedFullscreen is handed only the settings, so its complaint reaches this log through
    // the installed services.
    Services::install(s);
    struct Case {
        const char* value;
        bool on;
        bool logged;
    };
    // Just 1 and 0 are accepted silently; an empty value is stored but unreadable, so it is logged
    // like any other word.
    for (const Case& c : {Case{"1", true, false}, Case{"0", false, false}, Case{"yes", false, true},
                          Case{"", false, true}}) {
        // Without this, the entry logged for "yes" would also count for the empty value after it.
        log.clear();
        settings.values[DesktopSession::FULLSCREEN_SETTING] = c.value;
        EXPECT_EQ(DesktopSession::rememberedFullscreen(&settings), c.on) << c.value;
        EXPECT_EQ(log.contains(DesktopSession::FULLSCREEN_SETTING), c.logged) << c.value;
    }
    // With no settings at all the answer is windowed.
    EXPECT_FALSE(DesktopSession::rememberedFullscreen(nullptr));
    // The loop and log are locals of this test, so they are withdrawn before they go.
    Services::uninstall();
}

}  // namespace
}  // namespace vs
