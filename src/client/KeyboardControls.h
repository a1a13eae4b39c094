#pragma once
// Keys 0-9 press the control buttons of the same number and Space presses
// button 7; a key works like the pointer on its button: key down is the press,
// key up the release, so the long press and the gate behave the same.

#include <array>

#include "platform/core/Keys.h"

namespace vs {

class InputInterface;

class KeyboardControls {
public:
    explicit KeyboardControls(InputInterface& bank) : bank_(bank) {}
    // Digit n gives button n, Space button 7; any other key -1.
    static int buttonOfKey(Key key);
    // Presses or releases the key's button; false for a key that has none.
    // A press with Alt held is left to the desktop (Alt+digit is often its own).
    bool onKey(const KeyEvent& e);
    // repeat: the system's auto-repeat of a held key, which never counts.
    void keyDown(int button, bool repeat = false);
    void keyUp(int button);

private:
    InputInterface& bank_;
    std::array<bool, 10> held_{};
};

}  // namespace vs
