#pragma once
// The card-pick bonus's fixed tables: card values, the grid <-> control index
// maps, the masks by status, and the prize rule.

#include <array>
#include <string>

#include "client/ControlMask.h"

namespace vs::cardsBonus {

constexpr int kCards = 16;
constexpr int kGridColumns = 4;
constexpr int kTickets = 4;

// Value of the card by value index.
extern const std::array<int, kCards> cardsWins;
// Control index of the card at each grid position, and its inverse by control
// index (-1: no card there).
extern const std::array<int, kCards> cardsButtonsIndexes;
extern const std::array<int, kControlCount> buttonsCardsIndexes;

// Grid position of a control index, -1 when none (an index outside 0-19 included).
int cardOfControl(int index);

enum class Ticket { Free = 0, Bronze = 1, Silver = 2, Gold = 3 };
// Control index that starts a ticket (3 to 6), and back to the lobby.
constexpr int kTicketControlBase = 3;
constexpr int kBackControl = 0;
constexpr int kCollectControl = 7;
constexpr int kDoubleControl = 8;

int multiplierOf(int ticket);

// Game statuses of the page.
constexpr int kBusy = -1;
constexpr int kIdle = 0;
constexpr int kCardsDealt = 1;
constexpr int kWinShown = 2;
const ControlMask& maskOf(int status);

// The prize of the card of value index v on a ticket, in whole credits.
int prizeOf(int ticket, int valueIndex);
// The win message: "300 x 25 = 7500" on a paid ticket, the prize alone on the free one.
std::string prizeText(int ticket, int valueIndex);

// Where a card is dealt inside the cards layer.
constexpr double kCardStepX = 80;
constexpr double kCardStepY = 110;
// The win message's top edge on the page: over the lower two rows of cards
// when the pick is in the upper two, else over the upper two.
constexpr double kMessageLowY = 250;
constexpr double kMessageHighY = 30;

}  // namespace vs::cardsBonus
