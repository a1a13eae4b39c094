#pragma once
// Control indices 0..9 are short presses of buttons 0..9, 10..19 their long
// presses (held longer than the stick time); a mask enables indices.

#include <array>
#include <initializer_list>
#include <string>

namespace vs {

constexpr int kControlCount = 20;

class ControlMask {
public:
    ControlMask() { bits_.fill(false); }
    // 20 entries of 0 or 1, by index (fewer entries leave the rest off).
    ControlMask(std::initializer_list<int> entries) {
        bits_.fill(false);
        int i = 0;
        for (int e : entries) { if (i < kControlCount) bits_[i++] = e != 0; }
    }
    static ControlMask allOff() { return ControlMask(); }
    bool operator[](int index) const { return index >= 0 && index < kControlCount && bits_[index]; }
    void set(int index, bool on) { if (index >= 0 && index < kControlCount) bits_[index] = on; }
    bool operator==(const ControlMask& o) const { return bits_ == o.bits_; }
    // "0;1;1;..." as the log line writes it.
    std::string joined() const {
        std::string s;
        for (int i = 0; i < kControlCount; ++i) { if (i) s += ';'; s += bits_[i] ? '1' : '0'; }
        return s;
    }

private:
    std::array<bool, kControlCount> bits_;
};

}  // namespace vs
