// Lines, bet per line and the pay-line drawings and bet markers that show them.

#include "account/Terminal.h"
#include "client/Common.h"
#include "client/SoundManager.h"
#include "platform/display/ClipRegistry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

namespace {
const std::vector<int>& bets() { return Common::stavrelBets; }
}  // namespace

void SlotGamePage::setLines(int n) {
    if (!hasLineChoice()) return;
    if (!affordable(static_cast<std::int64_t>(game_.betPerLine) * n)) return;
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound("SoundBet");
    game_.setLines(n);
    initBetLines(true);
}

void SlotGamePage::setBet(int i) {
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound("SoundBet");
    game_.betPerLine = bets()[static_cast<std::size_t>(i)];
    setTextOf(bet_line_txt_, std::to_string(game_.betPerLine));
    total_bet_txt_->setText(std::to_string(game_.betPerLine * game_.lines()));
    initBetLines(true);
}

void SlotGamePage::setNextBet() {
    const int last = static_cast<int>(bets().size()) - 1;
    int j = 0;
    for (int k = 1; k <= last; ++k)
        if (bets()[static_cast<std::size_t>(k)] == game_.betPerLine) j = k;
    if (j < last && affordable(static_cast<std::int64_t>(bets()[static_cast<std::size_t>(j + 1)]) * game_.lines()))
        setBet(j + 1);
    else
        setBet(0);
}

void SlotGamePage::setMaxBet() {
    const int last = static_cast<int>(bets().size()) - 1;
    int i = 0;
    while (i < last && affordable(static_cast<std::int64_t>(bets()[static_cast<std::size_t>(i + 1)]) * game_.lines())) ++i;
    setBet(i);
}

Clip::Ptr SlotGamePage::makeLineClip(int lineIndex) {
    Clip::Ptr line = ClipRegistry::make(lineClipClass());
    line->gotoAndStop(lineIndex + 1);
    if (Clip* holderClip = line->childAt(0)) holderClip->require("line_mc").gotoAndStop(1);
    lines_win_mc_->addChild(line);
    linesMc_[static_cast<std::size_t>(lineIndex)] = line;
    return line;
}

void SlotGamePage::removeLineClip(int lineIndex) {
    Clip::Ptr& line = linesMc_[static_cast<std::size_t>(lineIndex)];
    if (!line) return;
    lines_win_mc_->removeChild(line.get());
    line.reset();
}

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
        if (!lines_bet_mc_) continue;
        if (i < lines) {
            if (!betsPerLineMc_[k]) {
                betsPerLineMc_[k] = ClipRegistry::make("CommonGameLinesBet");
                betsPerLineMc_[k]->gotoAndStop(i + 1);
                lines_bet_mc_->addChild(betsPerLineMc_[k]);
            }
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
