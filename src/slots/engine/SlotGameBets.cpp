// Lines, bet per line and the pay-line drawings and bet markers that show them.

#include "account/Terminal.h"
#include "client/SoundManager.h"
#include "platform/display/ClipRegistry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

void SlotGamePage::setLines(int n) {
    // The line choice is tested first, so a game without one never reaches round_.setLines(). A
    // refused change makes no sound and redraws nothing.
    if (!hasLineChoice() || !round_.setLines(n)) return;
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound("SoundBet");
    initBetLines(true);
}

// Takes a bet step, not an amount. The texts are read back from the record after round_ has
// applied the step.
void SlotGamePage::setBet(int i) {
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound("SoundBet");
    round_.setBet(i);
    setTextOf(bet_line_txt_, std::to_string(game_.betPerLine));
    total_bet_txt_->setText(std::to_string(game_.betPerLine * game_.lines()));
    initBetLines(true);
}

void SlotGamePage::setNextBet() { setBet(round_.nextBetStep()); }

void SlotGamePage::setMaxBet() { setBet(round_.maxBetStep()); }

Clip::Ptr SlotGamePage::makeLineClip(int lineIndex) {
    Clip::Ptr line = ClipRegistry::make(lineClipClass());
    line->gotoAndStop(lineIndex + 1);
    if (Clip* holderClip = line->childAt(0)) holderClip->require("line_mc").gotoAndStop(1);
    lines_win_mc_->addChild(line);
    linesMc_[static_cast<std::size_t>(lineIndex)] = line;
    return line;
}

void SlotGamePage::removeLineClip(int lineIndex) {
    // A reference to the array entry, so the reset below empties it. initBetLines() relies on that
    // null to know that a clip has to be made again.
    Clip::Ptr& line = linesMc_[static_cast<std::size_t>(lineIndex)];
    if (!line) return;
    lines_win_mc_->removeChild(line.get());
    line.reset();
}

// Brings the drawings and markers in step with the record. With 5 lines and show set, indexes 0 to
// 4 get a drawing and the rest lose theirs; without show all drawings go, but the markers still
// follow the line count.
void SlotGamePage::initBetLines(bool show) {
    const int lines = game_.lines();
    setTextOf(lines_bet_txt_, std::to_string(lines));
    total_bet_txt_->setText(std::to_string(lines * game_.betPerLine));
    const std::string bet = std::to_string(game_.betPerLine);
    for (int i = 0; i < rules_.lineCount(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (show && i < lines) {
            if (!linesMc_[k]) makeLineClip(i);
        } else {
            removeLineClip(i);
        }
        // A page without a marker layer still gets its line drawings, handled above.
        if (!lines_bet_mc_) continue;
        if (i < lines) {
            if (!betsPerLineMc_[k]) {
                betsPerLineMc_[k] = ClipRegistry::make("CommonGameLinesBet");
                betsPerLineMc_[k]->gotoAndStop(i + 1);
                lines_bet_mc_->addChild(betsPerLineMc_[k]);
            }
            // Kept markers are rewritten too, since the bet can change while the line count stays.
            if (Clip* marker = betsPerLineMc_[k]->childAt(0)) {
                marker->require("left_txt").setText(bet);
                marker->require("right_txt").setText(bet);
            }
        } else if (betsPerLineMc_[k]) {
            lines_bet_mc_->removeChild(betsPerLineMc_[k].get());
            betsPerLineMc_[k].reset();
        }
    }
    showBetPays();
}

}  // namespace vs
