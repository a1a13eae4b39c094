// The win presentation: every single win of the landed screen once, in turn,
// each for as long as its cue lasts; and the count-up of a taken win.

#include <cmath>

#include "account/Terminal.h"
#include "client/IntervalsHolder.h"
#include "client/InputInterface.h"
#include "client/SoundManager.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

// Presents the wins of a landed screen one at a time, then counts a taken win over into the
// balance. showWin collects the wins and holds the ShowWin block; showWinAnimation shows one win
// per call and is called again when that win's time is up. The pass ends when the index comes back
// to 0, which releases the block and leads to the bonus message, the next free game or the end of
// the round. takeWinAnimation is a separate timer tick that runs on takeCount_ after the win has
// been taken.
void SlotGamePage::showWin() {
    bank().setCtrlBlocking(named("ShowWin"), true);
    winActions_.clear();
    winActionIndex_ = 0;
    winnerPaid_ = 0;
    showWinStarted_ = false;
    animationEnded_ = false;

    const WinList list = landedWinList();
    winActions_ = list.actions;
    totalWin_ = list.totalWin;

    if (winActions_.empty()) {
        bank().setCtrlBlocking(named("ShowWin"), false);
        if (game_.freeGames > 0)
            continueFreeGames();
        else
            endRoundWithoutWin();
        return;
    }
    startWinAnimations(list);
    showWinAnimation();
}

// Runs once per win and once more to finish. With three wins the index goes 0, 1, 2 and back to 0;
// showWinStarted_ tells that last 0 from the first, so the fourth call ends the pass. A single win
// ends on the second call.
void SlotGamePage::showWinAnimation() {
    const int count = static_cast<int>(winActions_.size());
    if (winActionIndex_ == 0 && showWinStarted_ && !animationEnded_) {
        const Screen screen = rules_.toScreen(game_.slots);
        for (int i = 0; i < count; ++i) hideWinAction(i);
        endWinAnimations();
        bank().setCtrlBlocking(named("ShowWin"), false);
        if (announcesFreeGames(screen)) {
            showBonusWin();
            return;
        }
        animationEnded_ = true;
        if (game_.freeGames > 0)
            continueFreeGames();
        else
            endRoundWithWin();
        return;
    }
    const int current = winActionIndex_;
    const int next = current == count - 1 ? 0 : current + 1;
    const int previous = current == 0 ? count - 1 : current - 1;
    if (showWinStarted_)
        hideWinAction(previous);
    else
        showWinStarted_ = true;
    const std::int64_t t = showWinAction(current);
    // Advanced before anything is scheduled, so whoever makes the next call finds the next win.
    winActionIndex_ = next;
    // A true result means the follow-up has been arranged there; starting the timer as well would
    // step the pass twice.
    if (scheduleAfterWinAction(winActions_[static_cast<std::size_t>(current)], t)) return;
    continueWinAnimation(t);
}

void SlotGamePage::continueWinAnimation(std::int64_t ms) {
    intervals().addTimeout(named("WinAnimation"), ms, [this] { showWinAnimation(); });
}

std::int64_t SlotGamePage::showWinAction(int index) {
    const GameTables& t = tables();
    const WinAction& a = winActions_[static_cast<std::size_t>(index)];
    winnerPaid_ += a.win;
    win_action_type_txt_->setText(winActionTypeText(a));
    win_action_paid_txt_->setText(std::to_string(a.win));
    setMessage(SlotMessage::text);
    setMessageText(std::to_string(winnerPaid_) + " CREDIT" + (winnerPaid_ % 10 == 1 ? "" : "S") + " WON");
    // paid() already includes this whole screen, so its total is taken off and the wins shown so
    // far are added. With 50 paid, 30 of it from this screen, a first win of 10 shows 30, and the
    // last win brings it to 50.
    showRunningWin(game_.paid() + winnerPaid_ - totalWin_);
    onWinActionShown(a, game_.paid() + winnerPaid_ - totalWin_);

    // Lines count from 1, the clip array from 0.
    if (a.type == WinType::line && a.line >= 1 && a.line <= rules_.lineCount()) {
        Clip::Ptr line = linesMc_[static_cast<std::size_t>(a.line - 1)];
        if (!line) line = makeLineClip(a.line - 1);
        if (Clip* holderClip = line->childAt(0)) holderClip->require("line_mc").gotoAndStop(a.slots + 1);
    } else if (a.type == WinType::field) {
        // A whole field of one symbol wins on every line at once.
        initBetLines(true);
    }

    const int cue = rules_.cueIndex(a);
    // Without a cue the win gets no time of its own, and the next step is due at once.
    if (cue < 0) return 0;
    std::int64_t duration = t.combsTimeouts[static_cast<std::size_t>(cue)];
    const std::string cueName = "Sound" + t.combsSounds[static_cast<std::size_t>(cue)];
    const int ring = rules_.ringCueIndex(a);
    if (ring >= 0) {
        duration += t.combsTimeouts[static_cast<std::size_t>(ring)];
        // The combination's cue follows the ring, also when a silencing ends the ring early.
        SoundManager::initSimpleSound("Sound" + t.combsSounds[static_cast<std::size_t>(ring)], 0,
                                      [cueName](const SoundEvent*) { SoundManager::initSimpleSound(cueName); });
    } else {
        SoundManager::initSimpleSound(cueName);
    }
    return duration;
}

void SlotGamePage::showRunningWin(std::int64_t amount) {
    // Nothing won so far (a spin that only awards free games): the win box stays empty.
    win_txt_->setText(amount > 0 ? "WIN " + std::to_string(amount) : "");
}

// Undoes what showWinAction drew, under the same conditions. The end of the pass calls it for
// every win, including those already hidden.
void SlotGamePage::hideWinAction(int index) {
    win_action_type_txt_->setText("");
    win_action_paid_txt_->setText("");
    const WinAction& a = winActions_[static_cast<std::size_t>(index)];
    if (a.type == WinType::line && a.line >= 1 && a.line <= rules_.lineCount()) removeLineClip(a.line - 1);
    else if (a.type == WinType::field) initBetLines(false);
}

void SlotGamePage::takeWinAnimation() {
    if (takeCount_.finished()) {
        finishTake();
        return;
    }
    // The texts show the state before this tick's step.
    const Terminal& term = terminal();
    // The account already holds the full win, so the part not yet counted is held back: with 100
    // taken and 40 collected, the display stays 60 below the balance.
    const std::int64_t remaining = takeCount_.takeWinPaid - takeCount_.takeWinCollected;
    credits_txt_->setText(std::to_string(term.wholeCredits() - remaining));
    win_txt_->setText("WIN " + std::to_string(remaining));
    takeCount_.advance();
}

}  // namespace vs
