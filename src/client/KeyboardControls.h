#pragma once
// Keys 0-9 press the control buttons of the same number and Space presses
// button 7; a key works like the pointer on its button: key down is the press,
// key up the release, so the long press and the gate behave the same.

#include <array>

namespace vs {

class InputInterface;

class KeyboardControls {
public:
    explicit KeyboardControls(InputInterface& bank) : bank_(bank) {}
    // '0'..'9' give 0..9, ' ' gives 7; anything else -1.
    static int buttonForKey(char key);
    // repeat: the system's auto-repeat of a held key, which never counts.
    void keyDown(int button, bool repeat = false);
    void keyUp(int button);

private:
    InputInterface& bank_;
    std::array<bool, 10> held_{};
};

}  // namespace vs
