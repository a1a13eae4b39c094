/*
 * Turns key presses and focus changes into window and sound state. Two flags, the player's mute
 * and the window's focus, meet in applySound, which runs after a change of either, while the
 * settings store keeps the player's choices and not the focus.
 */
#include "app/DesktopSession.h"

#include <optional>
#include <string>

#include "platform/core/Services.h"

namespace vs {

namespace {

// A stored switch: "1" on, "0" off; anything else is logged and reads as off.
bool readSwitch(const SettingsStore* settings, const char* name) {
    if (!settings) return false;
    const std::optional<std::string> value = settings->get(name);
    // A missing value is the normal state before the first switch and is not logged.
    if (!value || *value == "0") return false;
    if (*value == "1") return true;
    devLog().warning("Settings", std::string(name) + " reads \"" + *value + "\"; off is used");
    return false;
}

void storeSwitch(const char* name, bool on) {
    // Without a settings store the switch still works for this run.
    if (SettingsStore* settings = Services::get().settings) settings->set(name, on ? "1" : "0");
}

}  // namespace

DesktopSession::DesktopSession() {
    mutedByPlayer_ = readSwitch(Services::get().settings, MUTED_SETTING);
    applySound();
}

bool DesktopSession::rememberedFullscreen(const SettingsStore* settings) {
    return readSwitch(settings, FULLSCREEN_SETTING);
}

bool DesktopSession::onKey(const KeyEvent& e) {
    const bool fullscreenKey = e.key == Key::F11 || (e.key == Key::Enter && e.alt);
    const bool muteKey = e.key == Key::M && !e.alt;
    if (!fullscreenKey && !muteKey) return false;
    // Releases and repeats are reported as handled but switch nothing, so a held M toggles once.
    if (e.down && !e.repeat) {
        if (fullscreenKey) toggleFullscreen();
        else toggleMute();
    }
    return true;
}

void DesktopSession::toggleFullscreen() {
    WindowMode* window = Services::get().window;
    if (!window) return;
    const bool on = !window->fullscreen();
    window->setFullscreen(on);
    storeSwitch(FULLSCREEN_SETTING, on);
}

void DesktopSession::toggleMute() {
    mutedByPlayer_ = !mutedByPlayer_;
    storeSwitch(MUTED_SETTING, mutedByPlayer_);
    applySound();
}

void DesktopSession::focusLost() {
    focused_ = false;
    applySound();
}

void DesktopSession::focusGained() {
    focused_ = true;
    applySound();
}

void DesktopSession::applySound() {
    // Regained focus does not undo the player's mute: with mutedByPlayer_ true the sound stays off
    // whatever focused_ says.
    if (AudioBackend* audio = Services::get().audio) audio->setMuted(mutedByPlayer_ || !focused_);
}

}  // namespace vs
