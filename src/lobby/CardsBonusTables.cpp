/*
 * Holds the bonus's fixed numbers and the lookups over them. A dealt card is known by grid
 * position, control index and value index; the maps here join the first two, and the shuffled deal
 * supplies the third.
 */
#include "lobby/CardsBonusTables.h"

#include <cassert>

#include "client/Common.h"

namespace vs::cardsBonus {

const std::array<int, kCards> cardsWins{1000, 50, 100, 200, 125, 300, 50, 125, 500, 100, 50, 200, 125, 300, 100, 125};

// Card row r sits beside bank row r + 1: the short press of a button stands
// for the outer card on its side, the long press (+10) for the inner one.
const std::array<int, kCards> cardsButtonsIndexes{3, 13, 11, 1, 4, 14, 19, 9, 5, 15, 18, 8, 6, 16, 17, 7};
// Must stay the exact inverse of the table above: position 1 has control 13, and entry 13 is 1.
// Controls 0, 2, 10 and 12 have no card.
const std::array<int, kControlCount> buttonsCardsIndexes{-1, 3,  -1, 0, 4, 8,  12, 15, 11, 7,
                                                         -1, 2,  -1, 1, 5, 9,  13, 14, 10, 6};

int cardOfControl(int index) {
    if (index < 0 || index >= kControlCount) return -1;
    return buttonsCardsIndexes[static_cast<std::size_t>(index)];
}

int multiplierOf(int ticket) {
    assert(ticket >= 0 && ticket < kTickets);
    return Common::cardsBonusMultiplier[static_cast<std::size_t>(ticket)];
}

// Dealt allows control 0 and the sixteen card controls. Any unlisted status, kBusy included, turns
// all controls off.
const ControlMask& maskOf(int status) {
    static const ControlMask idle{1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static const ControlMask dealt{1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1};
    static const ControlMask shown{0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static const ControlMask busy = ControlMask::allOff();
    switch (status) {
        case kIdle: return idle;
        case kCardsDealt: return dealt;
        case kWinShown: return shown;
        default: return busy;
    }
}

int prizeOf(int ticket, int valueIndex) {
    assert(valueIndex >= 0 && valueIndex < kCards);
    return cardsWins[static_cast<std::size_t>(valueIndex)] * multiplierOf(ticket);
}

std::string prizeText(int ticket, int valueIndex) {
    const int prize = prizeOf(ticket, valueIndex);
    if (ticket == static_cast<int>(Ticket::Free)) return std::to_string(prize);
    // Value index 5 gives 300, so a multiplier of 25 reads "300 x 25 = 7500".
    return std::to_string(cardsWins[static_cast<std::size_t>(valueIndex)]) + " x " +
           std::to_string(multiplierOf(ticket)) + " = " + std::to_string(prize);
}

}  // namespace vs::cardsBonus
