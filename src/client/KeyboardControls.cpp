#include "client/KeyboardControls.h"

#include "client/InputInterface.h"

namespace vs {

int KeyboardControls::buttonOfKey(Key key) {
    if (const int d = digitOf(key); d >= 0) return d;
    if (key == Key::Space) return 7;
    return -1;
}

bool KeyboardControls::onKey(const KeyEvent& e) {
    const int button = buttonOfKey(e.key);
    if (button < 0) return false;
    if (!e.down) {
        keyUp(button);
    } else if (!e.alt) {
        keyDown(button, e.repeat);
    }
    return true;
}

void KeyboardControls::keyDown(int button, bool repeat) {
    if (button < 0 || button >= static_cast<int>(held_.size()) || repeat || held_[button]) return;
    held_[button] = true;
    bank_.ctrlBtnOnPress(button);
}

void KeyboardControls::keyUp(int button) {
    // A key that went down before the frame existed (or was already let go)
    // must not act as a click.
    if (button < 0 || button >= static_cast<int>(held_.size()) || !held_[button]) return;
    held_[button] = false;
    bank_.ctrlBtnOnRelease(button);
}

}  // namespace vs
