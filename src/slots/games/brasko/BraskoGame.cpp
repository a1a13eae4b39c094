/*
 * Joins the Brasko rules, record and art into a slot page that shows its pays on the screen
 * itself. initGameElements has to run before the other hooks, because it fills the clip pointers
 * that they use without a check. The lamp clip then moves between label "f2" at rest and "f1"
 * while wins are shown.
 */
#include "slots/games/brasko/BraskoGame.h"

#include <string>

#include "slots/games/brasko/BraskoProperties.h"
#include "slots/games/brasko/BraskoTables.h"
#include "slots/games/brasko/art/BraskoArt.h"

namespace vs {

namespace {
std::string payField(int s) { return "slot_" + std::to_string(s) + "_txt"; }
}  // namespace

// The game has no free games and thus no bonus cues of its own.
BraskoGame::BraskoGame(GameClient& holder, GameProperties& record)
    : SlotGamePage(holder, braskoRules(), record) {}

void BraskoGame::initGameElements(Clip& view) {
    top_mc = &view.require("background_mc").require("top_mc");
    for (int s = 0; s < kSymbols; ++s) slotPays_[static_cast<std::size_t>(s)] = &view.require(payField(s));
    top_mc->gotoAndPlay("f2");
}

// Column 0 holds the one pay a symbol has, so a table pay of 40 at 5 credits per line gives 200.
std::int64_t BraskoGame::payAtBet(int s) const {
    return static_cast<std::int64_t>(tables().payTable[static_cast<std::size_t>(s)][0]) * game_.betPerLine;
}

void BraskoGame::showBetPays() {
    for (int s = 0; s < kSymbols; ++s) slotPays_[static_cast<std::size_t>(s)]->setText(std::to_string(payAtBet(s)));
}

// Fields the page does not have are skipped here, while initGameElements insists on all eight.
void BraskoGame::initPayTable(Clip& page) {
    for (int s = 0; s < tables().symbolCount(); ++s)
        if (Clip* field = page.find(payField(s))) field->setText(std::to_string(payAtBet(s)));
}

void BraskoGame::startWinAnimations(const WinList&) { top_mc->gotoAndPlay("f1"); }

void BraskoGame::endWinAnimations() { top_mc->gotoAndPlay("f2"); }

GameEntry braskoEntry() {
    return slotGameEntry<BraskoGame, BraskoProperties>(
        {.id = 68, .rating = 6, .key = "brasko", .rules = &braskoRules, .defineArt = &registerBraskoArt,
         .tile = {"lobby/game_brasko.svg", "CROWN JEWELS"}, .cues = {}});
}

}  // namespace vs
