#include "slots/games/dukarim/DukarimGame.h"

#include "client/SoundManager.h"
#include "slots/games/dukarim/DukarimProperties.h"
#include "slots/games/dukarim/DukarimTables.h"
#include "slots/games/dukarim/art/DukarimArt.h"

namespace vs {

namespace {
constexpr const char* kMusic = "SoundDKMBonusGame";
}

DukarimGame::DukarimGame(GameClient& holder, GameProperties& record)
    : SlotGamePage(holder, dukarimRules(), record) {}

void DukarimGame::initGameElements(Clip& view) {
    win_bonus_message_mc = &view.require("win_bonus_message_mc");
    bonus_win_txt = &win_bonus_message_mc->require("win_txt");
    // Beside the free-games banner, whenever a bonus is pending.
    win_bonus_message_mc->setVisible(game_.freeGames > 0 && game_.freeGames != game_.freeGame);
}

// Free spins leave the music running: only the one-shot cues stop, and the
// reels turn without their loop.
void DukarimGame::startReelSounds() {
    if (game_.freeGames > 0)
        SoundManager::removeSimpleSounds();
    else
        SlotGamePage::startReelSounds();
}

// The spin that triggers a bonus has already counted its free games when it
// lands, so its reel loop runs on under its wins until the announcement.
void DukarimGame::stopReelSounds() {
    if (game_.freeGames == 0) SlotGamePage::stopReelSounds();
}

void DukarimGame::onBonusAnnounced() { win_bonus_message_mc->setVisible(true); }

void DukarimGame::onFreeGamesStart() { SoundManager::initBackgroundSound(kMusic); }

void DukarimGame::onBonusEnding() { win_bonus_message_mc->setVisible(false); }

void DukarimGame::onWinActionShown(const WinAction&, std::int64_t runningWin) {
    if (win_bonus_message_mc->visible()) bonus_win_txt->setText(std::to_string(runningWin));
}

GameEntry dukarimEntry() {
    return slotGameEntry<DukarimGame, DukarimProperties>(
        {.id = 3, .rating = 5, .key = "dukarim", .rules = &dukarimRules, .defineArt = &registerDukarimArt,
         .tile = {"lobby/game_dukarim.svg", "DESERT GOLD"}, .cues = dukarimCues()});
}

}  // namespace vs
