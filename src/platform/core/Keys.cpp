/*
 * Turns keys into names and back. Digits are worked out by arithmetic on the enum, the other keys
 * through one table that both directions search, so a new key needs only its row there.
 */
#include "platform/core/Keys.h"

#include <array>
#include <utility>

namespace vs {

namespace {
// The size must match the rows: a spare slot would pair Digit0 with an empty name, which
// keyNamed("") would then find.
constexpr std::array<std::pair<Key, std::string_view>, 9> kNamed{{
    {Key::Left, "LEFT"},
    {Key::Right, "RIGHT"},
    {Key::Up, "UP"},
    {Key::Down, "DOWN"},
    {Key::Enter, "ENTER"},
    {Key::Space, "SPACE"},
    {Key::Escape, "ESCAPE"},
    {Key::F11, "F11"},
    {Key::M, "M"},
}};
}  // namespace

int digitOf(Key key) {
    const int k = static_cast<int>(key);
    return k >= static_cast<int>(Key::Digit0) && k <= static_cast<int>(Key::Digit9) ? k : -1;
}

// Not range-checked: 10 would give Key::Left, the enumerator after Digit9.
Key digitKey(int digit) { return static_cast<Key>(static_cast<int>(Key::Digit0) + digit); }

bool isArrow(Key key) { return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down; }

std::string keyName(Key key) {
    if (const int d = digitOf(key); d >= 0) return std::to_string(d);
    for (const auto& [k, name] : kNamed)
        if (k == key) return std::string(name);
    return "?";
}

std::optional<Key> keyNamed(std::string_view name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return digitKey(name[0] - '0');
    for (const auto& [k, n] : kNamed)
        if (n == name) return k;
    return std::nullopt;
}

}  // namespace vs
