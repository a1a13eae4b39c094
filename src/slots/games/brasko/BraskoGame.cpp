/*
 * Shows the Brasko pays at the current bet and marks wins on the page by lighting pay rows and
 * switching the top clip between its two labels. initGameElements must run first, since it fills
 * the clip pointers the bet pays and the win marks use. After that markWin and clearWinMarks work
 * as a pair through marked_.
 */
#include "slots/games/brasko/BraskoGame.h"

#include <string>

#include "slots/games/brasko/BraskoProperties.h"
#include "slots/games/brasko/BraskoTables.h"
#include "slots/games/brasko/art/BraskoArt.h"

namespace vs {

namespace {
std::string payField(int s) { return "slot_" + std::to_string(s) + "_txt"; }
std::string payRow(int s) { return "pay_row_" + std::to_string(s) + "_mc"; }
}  // namespace

// The game has no free games and thus no bonus cues of its own.
BraskoGame::BraskoGame(GameClient& holder, GameProperties& record)
    : SlotGamePage(holder, braskoRules(), record) {}

void BraskoGame::initGameElements(Clip& view) {
    Clip& background = view.require("background_mc");
    top_mc = &background.require("top_mc");
    for (int s = 0; s < kSymbols; ++s) {
        slotPays_[static_cast<std::size_t>(s)] = &view.require(payField(s));
        payRows_[static_cast<std::size_t>(s)] = &background.require(payRow(s));
        payRows_[static_cast<std::size_t>(s)]->setVisible(false);
    }
    top_mc->gotoAndPlay("f2");
}

// Widened to 64 bits before the product. Symbol 7 pays 750, so a bet of 10 a line shows 7500.
std::int64_t BraskoGame::payAtBet(int s) const {
    return static_cast<std::int64_t>(tables().payTable[static_cast<std::size_t>(s)][0]) * game_.betPerLine;
}

void BraskoGame::showBetPays() {
    for (int s = 0; s < kSymbols; ++s) slotPays_[static_cast<std::size_t>(s)]->setText(std::to_string(payAtBet(s)));
}

// Unlike the main view, a pay table page may lack some of the fields; those are passed over.
void BraskoGame::initPayTable(Clip& page) {
    for (int s = 0; s < tables().symbolCount(); ++s)
        if (Clip* field = page.find(payField(s))) field->setText(std::to_string(payAtBet(s)));
}

// Symbols outside the table are ignored. Further calls before a clear light more rows but do not
// restart the top clip.
void BraskoGame::markWin(const std::vector<int>& symbols) {
    for (int s : symbols)
        if (s >= 0 && s < kSymbols) payRows_[static_cast<std::size_t>(s)]->setVisible(true);
    if (!marked_) top_mc->gotoAndPlay("f1");
    marked_ = true;
}

// Without a mark there is nothing to undo, and leaving early keeps the top clip from jumping back
// to "f2".
void BraskoGame::clearWinMarks() {
    if (!marked_) return;
    for (Clip* row : payRows_) row->setVisible(false);
    top_mc->gotoAndPlay("f2");
    marked_ = false;
}

GameEntry braskoEntry() {
    return slotGameEntry<BraskoGame, BraskoProperties>(
        {.id = 68, .rating = 6, .key = "brasko", .rules = &braskoRules, .defineArt = &registerBraskoArt,
         .tile = {"lobby/game_brasko.svg", "CROWN JEWELS"}, .cues = {}});
}

}  // namespace vs
