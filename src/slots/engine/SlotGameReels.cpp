// The reels: four symbol clips per reel that run down in 40 ms steps and land,
// one reel after another, on the result already recorded. Each step also
// tells the display where the next one will put every clip, so that the reels
// glide between steps at the display's own rate instead of jumping.

#include "client/IntervalsHolder.h"
#include "client/InputInterface.h"
#include "client/SoundManager.h"
#include "platform/core/Services.h"
#include "platform/display/ClipRegistry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

namespace {
constexpr int kClipsPerReel = 4;
// Stop counter values that place the result, bottom row first, and the one
// after which the reel has landed.
constexpr int kLandedCounter = -5;
constexpr std::int64_t kReelTickMs = 40;
// A reel at full speed smears its symbols over this share of a step.
constexpr double kBlurShare = 0.15;
}  // namespace

void SlotGamePage::initSlots() {
    const GameTables& t = tables();
    const std::vector<int>& result = game_.slots;
    slotsMc_.assign(static_cast<std::size_t>(t.reels * kClipsPerReel), nullptr);
    slots_.assign(static_cast<std::size_t>(t.reels * kRows), 0);
    for (int c = 0; c < t.reels; ++c) {
        const int* col = result.data() + c * kRows;
        for (int k = 0; k < kClipsPerReel; ++k) {
            int s;
            if (k == 0) {
                const int exclusion[] = {col[0], col[1]};
                s = rules_.getRandomSlot(rng(), exclusion, c, 0, true);
            } else {
                s = col[k - 1];
                slots_[static_cast<std::size_t>(c * kRows + k - 1)] = s;
            }
            strip_[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] = s;
            Clip::Ptr clip = ClipRegistry::make(t.slotClass());
            clip->gotoAndStop(s + 1);
            showRestPicture(*clip, s, c);
            clip->setPosition((t.slotDeltaX + t.slotWidth) * c, t.slotHeight * (k - 1));
            slots_layer_->addChild(clip);
            slotsMc_[static_cast<std::size_t>(c * kClipsPerReel + k)] = clip;
        }
    }
}

void SlotGamePage::stopWinAnimations() {
    intervals().removeInterval(named("WaitingPulse"));
    waitingPulse_.clear();
    for (std::size_t i = 0; i < slotsMc_.size(); ++i)
        showRestPicture(*slotsMc_[i], slotsMc_[i]->currentFrame() - 1, static_cast<int>(i) / kClipsPerReel);
    clearWinMarks();
}

void SlotGamePage::startReels() {
    const GameTables& t = tables();
    stopWinAnimations();
    stopScrollingSounds_ = rules_.stopScrollingSounds(rules_.toScreen(game_.slots));
    scrollTicks_ = 0;
    for (int c = 0; c < t.reels; ++c) {
        const auto rc = static_cast<std::size_t>(c);
        currentStopScrollingArray_[rc] = t.stopScrollingArray[rc];
        currentScrollingReverseArray_[rc] = 0;
        entering_[rc] = kNoSymbol;
        // What the reel shows now entered it bottom row first, the hidden top last.
        reelHistory_[rc].assign(strip_[rc].rbegin(), strip_[rc].rend());
    }
    // While they run, the reels are drawn only inside their window (the page
    // covers what passes outside it), so a frame repaints no more than the window.
    slots_layer_->setClipRect(Rect{0, 0, static_cast<double>(t.reels * (t.slotWidth + t.slotDeltaX) - t.slotDeltaX),
                                  static_cast<double>(kRows * t.slotHeight)});
    intervals().addInterval(named("EndScrolling"), kReelTickMs, [this] { endScrolling(); });
    const std::int64_t now = loop().nowMs();
    for (int c = 0; c < t.reels; ++c) glideReel(c, now);
}

double SlotGamePage::reelStep(int reel, int counter) const {
    const GameTables& t = tables();
    if (counter > kLandedCounter) return t.scrollStepY;
    const int p = currentScrollingReverseArray_[static_cast<std::size_t>(reel)];
    return p < static_cast<int>(t.scrollingReverseArray.size()) ? t.scrollingReverseArray[static_cast<std::size_t>(p)]
                                                               : 0;
}

int SlotGamePage::enteringSymbol(int reel) {
    const auto rc = static_cast<std::size_t>(reel);
    // The counter the symbol comes in with, and the two symbols it will sit above.
    const int counter = currentStopScrollingArray_[rc] - 1;
    const auto& strip = strip_[rc];
    const int* result = game_.slots.data() + reel * kRows;
    auto filler = [&](std::initializer_list<int> extra) {
        int exclusion[4] = {strip[0], strip[1], 0, 0};
        int n = 2;
        for (int e : extra) exclusion[n++] = e;
        return rules_.getRandomSlot(rng(), SymbolList(exclusion, static_cast<std::size_t>(n)), reel,
                                    displayFreeGames(), true);
    };
    switch (counter) {
        case 0: return filler({result[2]});
        case -1: return filler({result[2], result[1]});
        case -2: return result[2];
        case -3: return result[1];
        case -4: return result[0];
        default: return filler({});
    }
}

void SlotGamePage::prepareEntering(int reel, Clip& clip) {
    // Drawn one step before it enters, so that the clip shows it as it glides
    // in from above; nothing else draws in between, so the draws come in the
    // same order as when each is drawn at its entry.
    const int s = enteringSymbol(reel);
    entering_[static_cast<std::size_t>(reel)] = s;
    clip.gotoAndStop(s + 1);
    showRestPicture(clip, s, reel);
}

void SlotGamePage::recycle(int reel, Clip& clip) {
    const GameTables& t = tables();
    const auto rc = static_cast<std::size_t>(reel);
    if (entering_[rc] == kNoSymbol) prepareEntering(reel, clip);
    auto& strip = strip_[rc];
    // The clip that left the window at the bottom comes back on top; the
    // hidden symbol above the window moves into it.
    strip[3] = strip[2];
    strip[2] = strip[1];
    strip[1] = strip[0];
    const int counter = --currentStopScrollingArray_[rc];
    const int s = entering_[rc];
    entering_[rc] = kNoSymbol;
    strip[0] = s;
    for (int r = 0; r < kRows; ++r) slots_[static_cast<std::size_t>(reel * kRows + r)] = strip[static_cast<std::size_t>(r + 1)];
    reelHistory_[rc].push_back(s);

    if (counter == -4 && stopScrollingSounds_[rc].empty()) SoundManager::initSimpleSound("SoundStopSpin");
    clip.setY(-t.slotHeight);
}

void SlotGamePage::glideReel(int reel, std::int64_t now) {
    const GameTables& t = tables();
    const auto rc = static_cast<std::size_t>(reel);
    const bool recycles = entering_[rc] != kNoSymbol;
    const double dy = reelStep(reel, currentStopScrollingArray_[rc] - (recycles ? 1 : 0));
    for (int k = 0; k < kClipsPerReel; ++k) {
        Clip& clip = *slotsMc_[rc * kClipsPerReel + static_cast<std::size_t>(k)];
        if (dy == 0) {
            clip.clearMotion();
            continue;
        }
        // The clip below the window comes back on top at the next step.
        const double from = recycles && clip.y() == 3.0 * t.slotHeight ? -t.slotHeight : clip.y();
        ClipMotion m;
        m.fromX = m.toX = clip.x();
        m.fromY = from;
        m.toY = from + dy;
        m.startMs = now;
        m.durationMs = kReelTickMs;
        m.blurY = dy == t.scrollStepY ? kBlurShare * t.scrollStepY : 0;
        clip.setMotion(m);
    }
}

void SlotGamePage::endScrolling() {
    const GameTables& t = tables();
    const int bounceSteps = static_cast<int>(t.scrollingReverseArray.size());
    const std::int64_t now = loop().nowMs();
    ++scrollTicks_;
    for (int c = 0; c < t.reels; ++c) {
        const auto rc = static_cast<std::size_t>(c);
        for (int k = 0; k < kClipsPerReel; ++k) {
            Clip& clip = *slotsMc_[rc * kClipsPerReel + static_cast<std::size_t>(k)];
            if (clip.y() == 3.0 * t.slotHeight) recycle(c, clip);
        }
        const int counter = currentStopScrollingArray_[rc];
        int& p = currentScrollingReverseArray_[rc];
        const double dy = reelStep(c, counter);
        Clip* below = nullptr;
        for (int k = 0; k < kClipsPerReel; ++k) {
            Clip& clip = *slotsMc_[rc * kClipsPerReel + static_cast<std::size_t>(k)];
            if (dy != 0) clip.setY(clip.y() + dy);
            if (clip.y() == 3.0 * t.slotHeight) below = &clip;
        }
        if (counter <= kLandedCounter) {
            if (!stopScrollingSounds_[rc].empty()) {
                SoundManager::initSimpleSound("Sound" + stopScrollingSounds_[rc]);
                stopScrollingSounds_[rc].clear();
            }
            if (p < bounceSteps) {
                ++p;
            } else if (c == t.reels - 1) {
                intervals().removeInterval(named("EndScrolling"));
                stopScrolling();
                return;
            }
        }
        if (below) prepareEntering(c, *below);
        glideReel(c, now);
    }
}

void SlotGamePage::stopScrolling() {
    // Landed symbols may glow beyond the window.
    slots_layer_->setClipRect(std::nullopt);
    bank().setCtrlBlocking(named("Scrolling"), false);
    stopReelSounds();
    showWin();
}

void SlotGamePage::stopReelSounds() { SoundManager::removeAllSounds(); }

void SlotGamePage::showRestPicture(Clip& clip, int symbol, int reel) {
    const std::string label = symbolRestLabel(symbol, reel);
    if (Clip* anim = clip.childAt(0)) {
        if (label.empty())
            anim->gotoAndStop(1);
        else
            anim->gotoAndStop(label);
    }
}

Clip* SlotGamePage::placedSymbol(int p) const {
    const int reel = p / kRows, row = p % kRows;
    for (int k = 0; k < kClipsPerReel; ++k) {
        Clip* clip = slotsMc_[static_cast<std::size_t>(reel * kClipsPerReel + k)].get();
        if (clip->y() == static_cast<double>(row * tables().slotHeight)) return clip;
    }
    return nullptr;
}

void SlotGamePage::playWinAnimationAt(int p, int label) {
    Clip* clip = placedSymbol(p);
    if (!clip) return;
    if (Clip* anim = clip->childAt(0)) anim->gotoAndPlay(symbolWinLabel(clip->currentFrame() - 1, p / kRows, label));
}

void SlotGamePage::restAt(int p) {
    if (Clip* clip = placedSymbol(p)) showRestPicture(*clip, clip->currentFrame() - 1, p / kRows);
}

void SlotGamePage::playWinAnimations(const WinList& list) {
    std::vector<int> won;
    for (int pos = 0; pos < rules_.positions(); ++pos) {
        const int label = list.labels[static_cast<std::size_t>(pos)];
        if (label == 0) continue;
        if (Clip* clip = placedSymbol(pos)) won.push_back(clip->currentFrame() - 1);
        playWinAnimationAt(pos, label);
    }
    markWin(won);
}

void SlotGamePage::startWaitingPulse() {
    // One pulse of the win picture is 14 frames at 30 a second.
    constexpr std::int64_t kPulseMs = 467;
    intervals().removeInterval(named("WaitingPulse"));
    waitingPulse_.clear();
    // Free games announced: all of their symbols go on pulsing under the message.
    if (announcesFreeGames(rules_.toScreen(game_.slots))) return;
    const WinList list = landedWinList();
    for (int pos = 0; pos < rules_.positions(); ++pos)
        if (const int label = list.labels[static_cast<std::size_t>(pos)]; label != 0) waitingPulse_.push_back({pos, label});
    if (waitingPulse_.size() < 2) return;  // one symbol goes on pulsing as it does
    for (const auto& [pos, label] : waitingPulse_) restAt(pos);
    waitingPulseAt_ = 0;
    playWinAnimationAt(waitingPulse_[0].first, waitingPulse_[0].second);
    intervals().addInterval(named("WaitingPulse"), kPulseMs, [this] { nextWaitingPulse(); });
}

void SlotGamePage::nextWaitingPulse() {
    if (waitingPulse_.empty()) return;
    restAt(waitingPulse_[waitingPulseAt_].first);
    waitingPulseAt_ = (waitingPulseAt_ + 1) % waitingPulse_.size();
    playWinAnimationAt(waitingPulse_[waitingPulseAt_].first, waitingPulse_[waitingPulseAt_].second);
}

}  // namespace vs
