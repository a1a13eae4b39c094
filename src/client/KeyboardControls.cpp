#include "client/KeyboardControls.h"

#include "client/InputInterface.h"

namespace vs {

int KeyboardControls::buttonForKey(char key) {
    if (key >= '0' && key <= '9') return key - '0';
    if (key == ' ') return 7;
    return -1;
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
