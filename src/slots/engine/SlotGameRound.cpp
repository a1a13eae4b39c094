// The page's side of a round: the spin from its press to its reels, the end of a
// round, the take with its count-up, and auto play.

#include "account/Terminal.h"
#include "client/GameClient.h"
#include "client/KeyFocus.h"
#include "client/PageInstalls.h"
#include "client/SoundManager.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

void SlotGamePage::startScrolling() {
    if (!round_.spinAllowed()) return;

    setGameStatus(GameStatus::busy);
    bank().setCtrlBlocking(named("Scrolling"), true);
    initBetLines(false);
    setMessage(SlotMessage::text);
    // The bet, the result and what the round's history makes of them are
    // stored by one save. The result, its win and any award of free games are
    // settled before the first reel moves; the reels only land on it.
    round_.spin([this](bool freeSpin) {
        if (!freeSpin) {
            holder.showCredits();
            setMessageText("");
            win_txt_->setText("");
        } else {
            setMessageText(std::to_string(game_.freeGame) + " OF " + std::to_string(game_.freeGames) + " FREE GAMES");
        }
        startReelSounds();
        onSpinStarted();
    });
    startReels();
}

void SlotGamePage::startReelSounds() {
    SoundManager::removeAllSounds();
    SoundManager::initBackgroundSound("SoundReeling");
}

void SlotGamePage::endRoundWithoutWin() {
    win_txt_->setText("");
    setMessage(terminal().credits() == 0 ? SlotMessage::insertCredits : SlotMessage::placeBet);
    if (autoPlayContinues()) {
        startScrolling();
        return;
    }
    if (autoPlay_) endAutoPlay();
    setGameStatus(GameStatus::idle);
}

void SlotGamePage::endRoundWithWin() {
    showTakeOrGamble();
    if (autoPlay_) {
        takeWin();
        return;
    }
    SoundManager::removeAllSounds();
    SoundManager::initBackgroundSound("SoundWait");
    setGameStatus(GameStatus::winWaits);
    showBigWin();
}

// Free games end here too, so a bonus shows it on its total. The bet of the
// round is the one the free games were awarded at: no control changes it
// while they run.
void SlotGamePage::showBigWin() {
    const BigWinLevel level = bigWinLevel(game_.paid(), totalBet(), tables().bigWinMultiples);
    if (level != BigWinLevel::none) bigWin_->show(level, game_.paid());
}

void SlotGamePage::takeWin() {
    setGameStatus(GameStatus::busy);
    bank().setCtrlBlocking(named("TakeWin"), true);
    // The count-up drives the balance display until it ends.
    installs().showCredits([] {});
    // The take ends the round.
    const std::int64_t taken = round_.take();
    setMessage(SlotMessage::text);
    setMessageText("");
    SoundManager::removeAllSounds();
    takeCount_.start(taken, tables().takeVolume);
    intervals().addInterval(named("TakeWin"), TakeCountUp::kTickMs, [this] { takeWinAnimation(); });
}

void SlotGamePage::showRoundOverMessage() {
    setMessage(game_.gamble > 0       ? SlotMessage::gameOver
               : game_.freeGames > 0 ? SlotMessage::freeGamesCompleted
                                     : SlotMessage::placeBet);
}

void SlotGamePage::finishTake() {
    SoundManager::removeAllSounds();
    showRoundOverMessage();
    intervals().removeInterval(named("TakeWin"));
    win_txt_->setText("WINNER PAID " + std::to_string(takeCount_.takeWinPaid));
    // The collected win is over: its symbols come to rest until the next spin.
    stopWinAnimations();
    installShowCredits();
    holder.showCredits();
    bank().setCtrlBlocking(named("TakeWin"), false);
    if (autoPlayContinues()) {
        startScrolling();
        return;
    }
    if (autoPlay_) endAutoPlay();
    setGameStatus(GameStatus::idle);
}

bool SlotGamePage::autoPlayContinues() {
    // Auto play also stops for the reality check, which the idle page then shows.
    return autoPlay_ && !autoPlayEnding_ && paidSpinAllowed() && !realityCheckDue();
}

void SlotGamePage::startAutoPlay() {
    if (!paidSpinAllowed()) return;
    autoPlayEnding_ = false;
    setGameStatus(GameStatus::busy);
    auto_mc_->setVisible(true);
    intervals().addTimeout(named("BeginAutoPlay"), 1000, [this] { beginAutoPlay(); });
    SoundManager::initSimpleSound("SoundAutoStart");
}

void SlotGamePage::beginAutoPlay() {
    intervals().removeTimeout(named("BeginAutoPlay"));
    // Button 7 must reach the page through every blocking of the rounds.
    bank().stopCtrlBlocking = true;
    autoPlay_ = true;
    bank().setCtrlBtnsEnabled(autoPlayMask());
    if (!round_.spinAllowed()) {
        // Nothing to play any more: back to idle rather than wait on button 7.
        endAutoPlay();
        setGameStatus(GameStatus::idle);
        return;
    }
    startScrolling();
}

void SlotGamePage::onFocusLost() {
    if (intervals().hasTimeout(named("BeginAutoPlay"))) {
        // No round is in flight yet: nothing is staked, so nothing starts.
        intervals().removeTimeout(named("BeginAutoPlay"));
        endAutoPlay();
        setGameStatus(GameStatus::idle);
        return;
    }
    autoPlayEnding_ = true;
}

bool SlotGamePage::onKey(const KeyEvent& e) {
    if (lastGamesFocus_ && gameStatus_ == GameStatus::infoPage && lastGamesFocus_->onKey(e)) return true;
    // Enter ends a recalled round as any control does (Space is control 7 already).
    if (e.key == Key::Enter && !e.alt && gameStatus_ == GameStatus::recall) {
        if (e.down && !e.repeat) bank().ctrlInput(control::spin);
        return true;
    }
    if (e.key != Key::Escape || e.alt) return false;
    if (!e.down || e.repeat) return true;
    if (gameStatus_ == GameStatus::idle && !autoPlay_) {
        bank().ctrlInput(control::lobby);
    } else if ((gameStatus_ == GameStatus::infoPage || gameStatus_ == GameStatus::recall) && !bank().isCtrlBlocked()) {
        // As the rules page says: the info pages, the pay tables, the last
        // rounds and a recalled round are left for the lobby at once. They
        // open only between rounds, so nothing is under way.
        holder.initGameSelector();
    }
    // In the other statuses control 0 means something else (it starts the
    // free games), so Escape does nothing there.
    return true;
}

void SlotGamePage::endAutoPlay() {
    bank().stopCtrlBlocking = false;
    SoundManager::initSimpleSound("SoundAutoStop");
    autoPlay_ = false;
    auto_mc_->setVisible(false);
    setGameStatus(gameStatus_);
}

}  // namespace vs
