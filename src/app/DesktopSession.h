#pragma once
// The desktop's habits around the game: F11 or Alt+Enter switch the window to
// full screen and back, M switches the sound off and on, and both choices are
// kept in the settings store for the next run (apart from the account). While
// another window has the player's focus, or the app is minimised, the sound
// is off as well, until the focus comes back.

#include "platform/core/Keys.h"
#include "platform/core/SettingsStore.h"

namespace vs {

class DesktopSession {
public:
    static constexpr const char* FULLSCREEN_SETTING = "display_fullscreen";
    static constexpr const char* MUTED_SETTING = "sound_muted";

    // Reads the remembered sound choice from the installed settings and
    // applies it at once.
    DesktopSession();

    // The remembered window mode, for the shell to open the window in: false
    // without settings, without a stored choice or with one that does not
    // read (logged).
    static bool rememberedFullscreen(const SettingsStore* settings);

    // F11, Alt+Enter and M (and their releases): true when it was one of them.
    bool onKey(const KeyEvent& e);
    void focusLost();
    void focusGained();

    bool mutedByPlayer() const { return mutedByPlayer_; }
    bool focused() const { return focused_; }

private:
    void toggleFullscreen();
    void toggleMute();
    void applySound();

    bool mutedByPlayer_ = false;
    bool focused_ = true;
};

}  // namespace vs
