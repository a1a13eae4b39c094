#pragma once
// The single wins of a shown screen, in the order the presentation shows them.

#include <array>
#include <cstdint>
#include <vector>

#include "slots/engine/Screen.h"

namespace vs {

enum class WinType { line, scatter, field };

// "line", "scatter" or "field": the action's "type" key.
const char* winTypeName(WinType t);

struct WinAction {
    WinType type = WinType::line;
    int line = -1;          // pay line number, 1-based; -1 for a scatter or field action
    std::int64_t win = 0;   // display credits
    int slot = -1;          // the symbol the run is paid as; -1 where not set
    int slots = 0;          // run length, or the number of scatter symbols
    bool operator==(const WinAction&) const = default;
};

struct WinList {
    std::vector<WinAction> actions;
    // Per screen position: 0 when it takes part in no win, else the number of the
    // win animation label it plays ("f1" = 1, "f2" = 2).
    std::array<std::uint8_t, kMaxPositions> labels{};
    std::int64_t totalWin = 0;

    bool isWinning(int position) const { return labels[static_cast<std::size_t>(position)] != 0; }
    int winningCount() const {
        int n = 0;
        for (auto l : labels) n += l != 0;
        return n;
    }
};

}  // namespace vs
