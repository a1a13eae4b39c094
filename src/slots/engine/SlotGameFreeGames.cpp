// Free games: the announcement, the wait for the player, the free spins that
// follow each other, and the bonus total at the end.

#include "client/IntervalsHolder.h"
#include "client/InputInterface.h"
#include "client/SoundManager.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

namespace {
Clip& innerMessage(Clip& outer) { return outer.require("message_mc"); }
}  // namespace

void SlotGamePage::continueFreeGames() {
    if (game_.freeSpinPending())
        startScrolling();
    else
        endBonus();
}

void SlotGamePage::showBonusWin() {
    setGameStatus(GameStatus::busy);
    bank().setCtrlBlocking(named("Bonus"), true);
    main_bonus_message_mc_->setVisible(true);
    red_bonus_message_mc_->setVisible(true);
    innerMessage(*main_bonus_message_mc_).gotoAndStop(game_.freeGames > tables().freeGames ? 3 : 1);
    setMessage(SlotMessage::freeGamesWon);
    innerMessage(*message_mc_).gotoAndStop(1);
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound(tables().bonusStartCue);
    intervals().addTimeout(named("WaitBonus"), tables().waitShowBonusTimeout, [this] { waitBonus(); });
    onBonusAnnounced();
}

void SlotGamePage::waitBonus() {
    // Under auto play nobody is there to press: the announcement was the
    // pause, and the free games start as a press would start them.
    if (autoPlay_) {
        bank().setCtrlBlocking(named("Bonus"), false);
        tmpAutoPlay_ = true;
        startBonus();
        return;
    }
    // Auto play comes back with the press that starts the free games.
    tmpAutoPlay_ = autoPlay_;
    autoPlay_ = false;
    bank().setCtrlBlocking(named("Bonus"), false);
    innerMessage(*message_mc_).gotoAndPlay("f1");
    setGameStatus(GameStatus::bonusWaits);
}

void SlotGamePage::startBonus() {
    autoPlay_ = tmpAutoPlay_;
    setGameStatus(GameStatus::busy);
    if (autoPlay_) bank().setCtrlBtnsEnabled(autoPlayMask());
    onFreeGamesStart();
    main_bonus_message_mc_->setVisible(false);
    startScrolling();
}

void SlotGamePage::endBonus() {
    bank().setCtrlBlocking(named("Bonus"), true);
    onBonusEnding();
    round_.endBonus();
    setGameStatus(GameStatus::busy);
    red_bonus_message_mc_->setVisible(false);
    main_bonus_message_mc_->setVisible(true);
    Clip& inner = innerMessage(*main_bonus_message_mc_);
    inner.gotoAndStop(2);
    inner.require("win_txt").setText(std::to_string(game_.paid()));
    setMessage(SlotMessage::text);
    setMessageText("");
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound(tables().bonusEndCue);
    intervals().addTimeout(named("WaitBonus"), tables().waitHideBonusTimeout, [this] { hideBonus(); });
    onBonusEnded();
}

void SlotGamePage::hideBonus() {
    bank().setCtrlBlocking(named("Bonus"), false);
    main_bonus_message_mc_->setVisible(false);
    onBonusHidden();
    endRoundWithWin();
}

}  // namespace vs
