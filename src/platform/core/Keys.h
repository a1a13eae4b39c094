#pragma once
// The keys the app answers, by name, as the platform delivers them: the
// digits, the arrows, Enter, Space, Escape, F11 and M, with Alt held or not.
// What a key does is up to the page it reaches.

#include <optional>
#include <string>
#include <string_view>

namespace vs {

enum class Key {
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down,
    Enter, Space, Escape, F11, M,
};

struct KeyEvent {
    Key key = Key::Space;
    bool down = true;     // false: the key was let go
    bool alt = false;     // an Alt key was held
    bool repeat = false;  // the system's auto-repeat of a held key
};

// 0..9 for a digit key, -1 for any other.
int digitOf(Key key);
Key digitKey(int digit);  // digit 0..9
bool isArrow(Key key);

// The key's name as scripts write it: "0".."9", "LEFT", "RIGHT", "UP",
// "DOWN", "ENTER", "SPACE", "ESCAPE", "F11", "M".
std::string keyName(Key key);
// The key of a name (case as written above); none for an unknown one.
std::optional<Key> keyNamed(std::string_view name);

}  // namespace vs
