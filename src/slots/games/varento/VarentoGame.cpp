/*
 * Switches the page's background and bonus pictures as the mode changes. The background follows
 * the announcement and hiding of the bonus, while the bonus symbol's pictures follow
 * freeGamesLook_, which is read from the round record when the page is set up and at each spin
 * start, then used by both label methods.
 */
#include "slots/games/varento/VarentoGame.h"

#include "slots/games/varento/VarentoProperties.h"
#include "slots/games/varento/VarentoTables.h"
#include "slots/games/varento/art/VarentoArt.h"

namespace vs {

VarentoGame::VarentoGame(GameClient& holder, GameProperties& record)
    : SlotGamePage(holder, varentoRules(), record) {}

std::string VarentoGame::bonusLabel(int reel, bool win, bool freeGames) {
    // Three bonus reels with four pictures each: reel 0 at rest in the base game gives 1, and reel
    // 4 winning in free games gives 4 * 2 + 1 + 1 + 2 = 12.
    return frameLabel(4 * (reel / 2) + 1 + (win ? 1 : 0) + (freeGames ? 2 : 0));
}

void VarentoGame::initGameElements(Clip& view) {
    freeGamesLook_ = game_.freeGame > 0;
    background_mc = &view.require("background_mc");
    background_mc->gotoAndStop(1);
}

std::string VarentoGame::winActionTypeText(const WinAction& action) const {
    return action.type == WinType::line ? "LINE PAYS" : "BONUS PAYS";
}

// The bonus action pays nothing and shows no amount.
void VarentoGame::onWinActionShown(const WinAction& action, std::int64_t) {
    if (action.type != WinType::line) winActionPaidText().setText("");
}

void VarentoGame::onBonusAnnounced() { background_mc->gotoAndStop(2); }

void VarentoGame::onBonusHidden() { background_mc->gotoAndStop(1); }

std::string VarentoGame::symbolRestLabel(int symbol, int reel) const {
    if (symbol != tables().bonusSlotIndex) return "";
    return bonusLabel(reel, false, freeGamesLook());
}

std::string VarentoGame::symbolWinLabel(int symbol, int reel, int label) const {
    if (symbol != tables().bonusSlotIndex) return SlotGamePage::symbolWinLabel(symbol, reel, label);
    return bonusLabel(reel, true, freeGamesLook());
}

// Held until the next spin starts, so a change of freeGame in between does not swap the pictures.
void VarentoGame::onSpinStarted() { freeGamesLook_ = game_.freeGame > 0; }

GameEntry varentoEntry() {
    return slotGameEntry<VarentoGame, VarentoProperties>(
        {.id = 13, .rating = 3, .key = "varento", .rules = &varentoRules, .defineArt = &registerVarentoArt,
         .tile = {"lobby/game_varento.svg", "TEMPLE STONES"}, .cues = varentoCues()});
}

}  // namespace vs
