/*
 * Runs the Tessaril page on top of the shared slot page, adding free games whose line wins are
 * multiplied in front of the player. A line win is first shown at its plain value; a timeout then
 * starts the multiplier animation, whose last frame adds the extra credits and resumes the win
 * sequence. The page counts its own multiplier for the payout, while captions read the one in the
 * round record, so the two must stay in step. The bonus symbol also changes its pictures between
 * base game and free games.
 */
#include "slots/games/tessaril/TessarilGame.h"

#include "client/IntervalsHolder.h"
#include "client/PageInstalls.h"
#include "client/SoundManager.h"
#include "slots/games/tessaril/TessarilProperties.h"
#include "slots/games/tessaril/TessarilTables.h"
#include "slots/games/tessaril/art/TessarilArt.h"

namespace vs {

namespace {
// Labels of the bonus symbol's pictures.
constexpr const char* kBonusStill = "f0";
constexpr const char* kBonusWin = "f1";
// The free-games pictures pair with the base ones: showBaseBonusPictures turns f2 into f0 and f3
// into f1.
constexpr const char* kBonusStillFree = "f2";
constexpr const char* kBonusWinFree = "f3";
}  // namespace

TessarilGame::TessarilGame(GameClient& holder, GameProperties& record)
    : SlotGamePage(holder, tessarilRules(), record) {}

// The cast is unchecked: the page must be given a TessarilProperties, which tessarilEntry ensures
// by naming both types together.
TessarilProperties& TessarilGame::record() const { return static_cast<TessarilProperties&>(game_); }

bool TessarilGame::freeGamesLook() const { return record().freeGamesTotal > 0; }

std::string TessarilGame::freeGamesPlayedText(int total) {
    const bool singular = total % 10 == 1 && total > 11;
    return std::to_string(total) + " free game" + (singular ? "" : "s") + " played";
}

void TessarilGame::initGameElements(Clip& view) {
    Clip& background = view.require("background_mc");
    top_mc = &background.require("top_mc");
    bottom_mc = &background.require("bottom_mc");
    bonus_multi_mc = &view.require("bonus_multi_mc");
    bonus_multi_txt = &bonus_multi_mc->require("bonus_multi_txt");
    bonus_multi_animation_mc = &view.require("bonus_multi_animation_mc");
    bonus_multi_animation_mc->require("multi_mc").require("multi_txt");
    bonus_multi_animation_mc->stop();
    bonus_multi_animation_mc->setVisible(false);
    // A bonus still pending when the page is built goes on at its multiplier.
    const bool bonusRuns = game_.freeSpinPending();
    // At 1, scheduleAfterWinAction leaves the win sequence alone and no multiplier is played.
    currentBonusMulti_ = bonusRuns ? record().freeGamesMulti : 1;
    showFreeGamesMode(bonusRuns);
}

// Frame 2 of both background clips is the free-games look, frame 1 the base look. The caption is
// refreshed even when it is being hidden.
void TessarilGame::showFreeGamesMode(bool on) {
    top_mc->gotoAndStop(on ? 2 : 1);
    bottom_mc->gotoAndStop(on ? 2 : 1);
    bonus_multi_txt->setText("x " + std::to_string(record().freeGamesMulti));
    bonus_multi_mc->setVisible(on);
}

std::string TessarilGame::winActionTypeText(const WinAction& action) const {
    return action.type == WinType::line ? "LINE PAYS" : "BONUS PAYS";
}

// Wins other than line wins blank the paid text, and they skip the multiplier step that would fill
// it again.
void TessarilGame::onWinActionShown(const WinAction& action, std::int64_t) {
    if (action.type != WinType::line) winActionPaidText().setText("");
    // In free games the message names this single win; win_txt runs on from the bonus total.
    if (freeGamesLook()) showMessageText(std::to_string(action.win) + " CREDITS WON");
}

// Only line wins above x1 get the extra step. The win is kept for the animation, and after true is
// returned it is bonusAnimationOnEnterFrame that moves the sequence on.
bool TessarilGame::scheduleAfterWinAction(const WinAction& action, std::int64_t ms) {
    if (action.type != WinType::line || currentBonusMulti_ <= 1) return false;
    bonusMultiWin = action.win;
    intervals().addTimeout(named("MultiWinAnimation"), ms, [this] { showBonusMulti(); });
    return true;
}

void TessarilGame::showBonusMulti() {
    // The name must match the one used in scheduleAfterWinAction, or the timeout is not found.
    intervals().removeTimeout(named("MultiWinAnimation"));
    Clip& anim = *bonus_multi_animation_mc;
    anim.gotoAndStop(1);
    anim.require("multi_mc").require("multi_txt").setText(multiText());
    installs().onEnterFrame(anim, [this] { bonusAnimationOnEnterFrame(); });
    anim.setVisible(true);
    anim.play();
}

void TessarilGame::bonusAnimationOnEnterFrame() {
    Clip& anim = *bonus_multi_animation_mc;
    // The text is set again on each frame, and a frame without the clip or its field is simply
    // passed over.
    if (Clip* multi = anim.child("multi_mc"))
        if (Clip* field = multi->child("multi_txt")) field->setText(multiText());
    if (anim.currentFrame() < anim.totalFrames()) return;

    // The handler is removed before paying; left in place, it would add the extra credits again on
    // the next frame.
    anim.onEnterFrame = nullptr;
    anim.stop();
    anim.setVisible(false);
    // Adds only the share beyond the plain win: 50 credits at x3 add 100 here, while the texts
    // below show the full 150.
    addWinnerPaid(bonusMultiWin * (currentBonusMulti_ - 1));
    const std::int64_t multiplied = bonusMultiWin * currentBonusMulti_;
    winActionPaidText().setText(std::to_string(multiplied));
    showMessageText(std::to_string(multiplied) + " CREDITS WON");
    showRunningWin(game_.paid() + winnerPaidSoFar() - presentedTotalWin());
    SoundManager::initSimpleSound("SoundTSBonusWin");
    continueWinAnimation(600);
}

// Each award raises the page's multiplier by one, so a first bonus plays at x2 and another won
// during it at x3.
void TessarilGame::onBonusAnnounced() {
    ++currentBonusMulti_;
    showFreeGamesMode(true);
    // One message for every award: no separate frame for more free games.
    Clip& inner = bigBonusMessage().require("message_mc");
    inner.gotoAndStop(1);
    inner.require("multi_txt").setText("All prizes x " + std::to_string(record().freeGamesMulti));
}

// Copies the total while the bonus is ending; onBonusEnded prints this copy instead of asking the
// record again.
void TessarilGame::onBonusEnding() { playedTotal = record().freeGamesTotal; }

void TessarilGame::onBonusEnded() {
    currentBonusMulti_ = 1;
    bigBonusMessage().require("message_mc").require("free_games_txt").setText(freeGamesPlayedText(playedTotal));
    showBaseBonusPictures();
}

// The last free spin's pearls stay on the reels under the total: they are no
// longer wild, so they go back to their base-game pictures, a winning one
// still pulsing.
void TessarilGame::showBaseBonusPictures() {
    for (int reel = 0; reel < tables().reels; ++reel)
        for (int k = 0; k < 4; ++k) {
            // Frames count from 1 and symbols from 0, so symbol 12 would stand on frame 13.
            // Missing clips and other symbols are skipped.
            Clip* clip = symbolClip(reel, k);
            if (!clip || clip->currentFrame() != tables().bonusSlotIndex + 1) continue;
            Clip* pictures = clip->childAt(0);
            if (!pictures) continue;
            const std::string label = pictures->currentLabel();
            if (label == kBonusWinFree)
                pictures->gotoAndPlay(kBonusWin);
            else if (label == kBonusStillFree)
                pictures->gotoAndStop(kBonusStill);
        }
}

// The background and multiplier caption go back only here, not in onBonusEnded, so they stay while
// the total is on show.
void TessarilGame::onBonusHidden() { showFreeGamesMode(false); }

// An empty label is returned for all symbols but the bonus, the only one here with separate rest
// pictures.
std::string TessarilGame::symbolRestLabel(int symbol, int) const {
    if (symbol != tables().bonusSlotIndex) return "";
    return freeGamesLook() ? kBonusStillFree : kBonusStill;
}

std::string TessarilGame::symbolWinLabel(int symbol, int reel, int label) const {
    if (symbol != tables().bonusSlotIndex) return SlotGamePage::symbolWinLabel(symbol, reel, label);
    return freeGamesLook() ? kBonusWinFree : kBonusWin;
}

GameEntry tessarilEntry() {
    return slotGameEntry<TessarilGame, TessarilProperties>(
        {.id = 14, .rating = 4, .key = "tessaril", .rules = &tessarilRules, .defineArt = &registerTessarilArt,
         .tile = {"lobby/game_tessaril.svg", "OCEAN PEARLS"}, .cues = tessarilCues()});
}

}  // namespace vs
