#include "slots/games/brasko/BraskoGame.h"

#include <string>

#include "client/GameClient.h"
#include "slots/games/brasko/BraskoTables.h"

namespace vs {

namespace {
std::string payField(int s) { return "slot_" + std::to_string(s) + "_txt"; }
}  // namespace

// The game has no free games and thus no bonus cues of its own.
BraskoGame::BraskoGame(GameClient& holder)
    : SlotGamePage(holder, braskoRules(), holder.terminal().braskoProperties, SlotGameCues{}) {}

SlotPageElements BraskoGame::pageElements() const {
    SlotPageElements e;
    e.lineTexts = false;
    e.lineBetMarkers = false;
    e.bonusMessages = false;
    return e;
}

void BraskoGame::initGameElements(Clip& view) {
    top_mc = &view.require("background_mc").require("top_mc");
    for (int s = 0; s < kSymbols; ++s) slotPays_[static_cast<std::size_t>(s)] = &view.require(payField(s));
    top_mc->gotoAndPlay("f2");
}

std::int64_t BraskoGame::payAtBet(int s) const {
    return static_cast<std::int64_t>(tables().payTable[static_cast<std::size_t>(s)][0]) * game_.betPerLine;
}

void BraskoGame::showBetPays() {
    for (int s = 0; s < kSymbols; ++s) slotPays_[static_cast<std::size_t>(s)]->setText(std::to_string(payAtBet(s)));
}

void BraskoGame::initPayTable(Clip& page) {
    for (int s = 0; s < tables().symbolCount(); ++s)
        if (Clip* field = page.find(payField(s))) field->setText(std::to_string(payAtBet(s)));
}

void BraskoGame::startWinAnimations(const WinList&) { top_mc->gotoAndPlay("f1"); }

void BraskoGame::endWinAnimations() { top_mc->gotoAndPlay("f2"); }

void registerBraskoGame() {
    PageRegistry::define("BraskoGame", [](GameClient& holder, const PageArgs&) {
        return SlotGamePage::create<BraskoGame>(holder);
    });
}

}  // namespace vs
