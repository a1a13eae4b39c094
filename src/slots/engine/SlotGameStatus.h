#pragma once
// The statuses of a slot game page and the control mask each one applies.

#include "client/ControlMask.h"

namespace vs {

enum class GameStatus : int {
    busy = -1,        // every control off
    idle = 0,
    winWaits = 1,     // take or double-up
    bonusWaits = 2,   // free games announced: any control starts them
    gamble = 3,       // double-up colour choice
    infoPage = 4,
    recall = 5,       // a round of the last games shown on the reels: any press ends it
    realityCheck = 6, // the time played and the session's result: continue or lobby
};

inline int statusNumber(GameStatus s) { return static_cast<int>(s); }

// Whether a status applies a mask of its own; busy turns every control off.
inline bool hasMask(GameStatus s) { return statusNumber(s) >= 0 && statusNumber(s) <= 6; }

// The mask of a status; busy is all off.
inline ControlMask statusMask(GameStatus s) {
    switch (s) {
        case GameStatus::idle:
            return {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0};
        case GameStatus::winWaits:
            return {0, 0, 0, 0, 0, 0, 0, 1, 1, 0};
        case GameStatus::bonusWaits:
            return {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        case GameStatus::gamble:
            return {0, 0, 1, 0, 0, 0, 1, 1, 0, 0};
        case GameStatus::infoPage:
            return {0, 1};
        case GameStatus::recall:
            return {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        case GameStatus::realityCheck:
            return {1, 0, 0, 0, 0, 0, 0, 1};
        default:
            return ControlMask::allOff();
    }
}

// The frames of the page's message clip message_mc.
enum class SlotMessage : int {
    text = 1,                // message_txt: during spins, the presentation, a take and double-up steps
    placeBet = 2,            // idle with a balance
    insertCredits = 3,       // idle without one; the balance display leaves it once there is one
    takeOrGamble = 4,        // a win waits; multi_txt: the double-up steps left
    gameOver = 5,            // idle after a round that played the double-up
    freeGamesCompleted = 6,  // idle while the record still counts free games
    freeGamesWon = 7,        // free games announced; its inner message_mc
    redOrBlack = 8,          // the double-up waits for a colour
};

inline int frameOf(SlotMessage m) { return static_cast<int>(m); }

// Auto play keeps only the short press of button 7, whatever the status.
inline ControlMask autoPlayMask() { return {0, 0, 0, 0, 0, 0, 0, 1}; }

// Control indices the page acts on.
namespace control {
inline constexpr int lobby = 0;
inline constexpr int info = 1;
inline constexpr int firstLines = 2;   // 2..6 choose the selectable line counts
inline constexpr int red = 2;
inline constexpr int black = 6;
inline constexpr int spin = 7;         // also take, and the end of auto play
inline constexpr int nextBet = 8;      // also the double-up
inline constexpr int maxBet = 9;
inline constexpr int autoPlay = 17;    // long press of 7
inline constexpr int denomination = 18;  // long press of 8, and the denomination button
}  // namespace control

}  // namespace vs
