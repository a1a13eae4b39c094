#include "slots/engine/BigWinOverlay.h"

#include <algorithm>
#include <array>

#include "client/IntervalsHolder.h"
#include "client/SoundManager.h"
#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/BigWinLayout.h"

namespace vs {

namespace {

// The plaque pops in past its size and settles, one entry a tick.
constexpr std::array<double, 8> kPopScale = {0.4, 0.62, 0.82, 0.98, 1.1, 1.12, 1.06, 1.0};
// Each coin's lane, fall per tick, head start and size, in screen units: fixed,
// so that the shower takes no draw from the random sources.
constexpr std::array<int, bigwin::kCoins> kLaneX = {18, 64, 112, 160, 204, 252, 300, 346, 390, 436, 482, 528, 574, 620};
constexpr std::array<int, bigwin::kCoins> kFall = {7, 5, 9, 6, 8, 5, 7, 9, 6, 8, 5, 7, 9, 6};
constexpr std::array<int, bigwin::kCoins> kStart = {40, 210, 120, 280, 10, 170, 250, 80, 190, 130, 300, 60, 230, 150};
constexpr std::array<double, bigwin::kCoins> kSize = {1.0, 0.75, 1.2, 0.9, 0.8, 1.1, 0.7, 1.0, 1.2, 0.85, 0.75, 1.1, 0.9, 1.0};
// A coin sways a little about its lane as it falls.
constexpr std::array<int, 12> kSway = {0, 3, 5, 6, 5, 3, 0, -3, -5, -6, -5, -3};

int levelIndex(BigWinLevel level) { return static_cast<int>(level); }

}  // namespace

BigWinOverlay::BigWinOverlay(Clip& page, IntervalsHolder& timers, std::string timerName)
    : clip_(ClipRegistry::make(bigwin::kClass)), timers_(timers), timerName_(std::move(timerName)) {
    clip_->setName("big_win_mc");
    clip_->mouseEnabled = false;
    clip_->setVisible(false);
    // Coins come in from above the band and leave below it, never over the bars.
    clip_->setClipRect(Rect{0, bigwin::kTop, bigwin::kWidth, bigwin::kHeight});
    page.addChild(clip_);
    panel_ = &clip_->require("panel_mc");
    for (int i = 0; i < bigwin::kCoins; ++i) coins_.push_back(&clip_->require(bigwin::coinName(i)));
}

int BigWinOverlay::durationTicks(BigWinLevel level) {
    static constexpr std::array<int, 4> kTicks = {0, 100, 125, 150};  // 4, 5 and 6 s
    return kTicks[static_cast<std::size_t>(levelIndex(level))];
}

int BigWinOverlay::countTicks(BigWinLevel level) {
    static constexpr std::array<int, 4> kTicks = {0, 50, 70, 90};
    return kTicks[static_cast<std::size_t>(levelIndex(level))];
}

std::int64_t BigWinOverlay::countedAmount(std::int64_t amount, int tick, int ticks) {
    if (tick >= ticks || ticks <= 0) return amount;
    if (tick <= 0) return 0;
    const double left = 1.0 - static_cast<double>(tick) / ticks;
    return static_cast<std::int64_t>(static_cast<double>(amount) * (1.0 - left * left * left));
}

void BigWinOverlay::show(BigWinLevel level, std::int64_t amount) {
    end();
    if (level == BigWinLevel::none) return;
    level_ = level;
    amount_ = amount;
    tick_ = 0;
    clip_->gotoAndStop(levelIndex(level));
    panel_->gotoAndStop(levelIndex(level));
    draw();
    clip_->setVisible(true);
    cueKey_ = SoundManager::initSimpleSound(kCue);
    timers_.addInterval(timerName_, kTickMs, [this] { tick(); });
}

void BigWinOverlay::end() {
    if (!showing()) return;
    timers_.removeInterval(timerName_);
    SoundManager::removeSimpleSound(cueKey_);
    clip_->setVisible(false);
    level_ = BigWinLevel::none;
}

void BigWinOverlay::tick() {
    if (++tick_ >= durationTicks(level_)) {
        end();
        return;
    }
    draw();
}

void BigWinOverlay::draw() {
    const double scale = kPopScale[static_cast<std::size_t>(std::min<int>(tick_, kPopScale.size() - 1))];
    panel_->setScaleX(scale);
    panel_->setScaleY(scale);
    panel_->require("amount_txt").setText(std::to_string(countedAmount(amount_, tick_, countTicks(level_))));
    // A coin starts above the band and is gone below it before it comes round again.
    constexpr int kDrop = static_cast<int>(bigwin::kHeight + 1.5 * bigwin::kCoinSize);
    for (int i = 0; i < bigwin::kCoins; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int fallen = (kStart[k] + kFall[k] * tick_) % kDrop;
        const int sway = kSway[static_cast<std::size_t>((tick_ / 2 + i * 5) % static_cast<int>(kSway.size()))];
        const double size = bigwin::kCoinSize * kSize[k];
        coins_[k]->setScaleX(kSize[k]);
        coins_[k]->setScaleY(kSize[k]);
        coins_[k]->setPosition(kLaneX[k] + sway - size / 2, bigwin::kTop - size + fallen);
        coins_[k]->gotoAndStop((tick_ / 2 + i) % bigwin::kCoinFrames + 1);
    }
}

}  // namespace vs
