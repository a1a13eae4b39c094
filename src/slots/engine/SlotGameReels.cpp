// The reels: four symbol clips per reel that run down in 40 ms steps and land,
// one reel after another, on the result already recorded.

#include "client/IntervalsHolder.h"
#include "client/InputInterface.h"
#include "client/SoundManager.h"
#include "platform/display/ClipRegistry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

namespace {
constexpr int kClipsPerReel = 4;
// Stop counter values that place the result, bottom row first, and the one
// after which the reel has landed.
constexpr int kLandedCounter = -5;
}  // namespace

void SlotGamePage::initSlots() {
    const GameTables& t = tables();
    const std::vector<int>& result = game_.slots;
    slotsMc.assign(static_cast<std::size_t>(t.reels * kClipsPerReel), nullptr);
    slots.assign(static_cast<std::size_t>(t.reels * kRows), 0);
    for (int c = 0; c < t.reels; ++c) {
        const int* col = result.data() + c * kRows;
        for (int k = 0; k < kClipsPerReel; ++k) {
            int s;
            if (k == 0) {
                const int exclusion[] = {col[0], col[1]};
                s = rules_.getRandomSlot(rng(), exclusion, c, 0, true);
            } else {
                s = col[k - 1];
                slots[static_cast<std::size_t>(c * kRows + k - 1)] = s;
            }
            strip_[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] = s;
            Clip::Ptr clip = ClipRegistry::make(t.slotClass());
            clip->gotoAndStop(s + 1);
            showRestPicture(*clip, s, c);
            clip->setPosition((t.slotDeltaX + t.slotWidth) * c, t.slotHeight * (k - 1));
            slots_layer->addChild(clip);
            slotsMc[static_cast<std::size_t>(c * kClipsPerReel + k)] = clip;
        }
    }
}

void SlotGamePage::stopWinAnimations() {
    for (std::size_t i = 0; i < slotsMc.size(); ++i)
        showRestPicture(*slotsMc[i], slotsMc[i]->currentFrame() - 1, static_cast<int>(i) / kClipsPerReel);
}

void SlotGamePage::startReels() {
    const GameTables& t = tables();
    stopWinAnimations();
    stopScrollingSounds = rules_.stopScrollingSounds(rules_.toScreen(game_.slots));
    scrollTicks_ = 0;
    for (int c = 0; c < t.reels; ++c) {
        const auto rc = static_cast<std::size_t>(c);
        currentStopScrollingArray[rc] = t.stopScrollingArray[rc];
        currentScrollingReverseArray[rc] = 0;
        // What the reel shows now entered it bottom row first, the hidden top last.
        reelHistory_[rc].assign(strip_[rc].rbegin(), strip_[rc].rend());
    }
    intervals().addInterval(named("EndScrolling"), 40, [this] { endScrolling(); });
}

void SlotGamePage::recycle(int reel, Clip& clip) {
    const GameTables& t = tables();
    const auto rc = static_cast<std::size_t>(reel);
    auto& strip = strip_[rc];
    // The clip that left the window at the bottom comes back on top; the
    // hidden symbol above the window moves into it.
    strip[3] = strip[2];
    strip[2] = strip[1];
    strip[1] = strip[0];
    const int counter = --currentStopScrollingArray[rc];

    const int* result = game_.slots.data() + reel * kRows;
    auto filler = [&](std::initializer_list<int> extra) {
        int exclusion[4] = {strip[1], strip[2], 0, 0};
        int n = 2;
        for (int e : extra) exclusion[n++] = e;
        return rules_.getRandomSlot(rng(), SymbolList(exclusion, static_cast<std::size_t>(n)), reel,
                                    displayFreeGames(), true);
    };
    int s;
    switch (counter) {
        case 0: s = filler({result[2]}); break;
        case -1: s = filler({result[2], result[1]}); break;
        case -2: s = result[2]; break;
        case -3: s = result[1]; break;
        case -4: s = result[0]; break;
        default: s = filler({}); break;
    }
    strip[0] = s;
    for (int r = 0; r < kRows; ++r) slots[static_cast<std::size_t>(reel * kRows + r)] = strip[static_cast<std::size_t>(r + 1)];
    reelHistory_[rc].push_back(s);

    if (counter == -4 && stopScrollingSounds[rc].empty()) SoundManager::initSimpleSound("SoundStopSpin");
    clip.gotoAndStop(s + 1);
    showRestPicture(clip, s, reel);
    clip.setY(-t.slotHeight);
}

void SlotGamePage::endScrolling() {
    const GameTables& t = tables();
    const int bounceSteps = static_cast<int>(t.scrollingReverseArray.size());
    ++scrollTicks_;
    for (int c = 0; c < t.reels; ++c) {
        const auto rc = static_cast<std::size_t>(c);
        for (int k = 0; k < kClipsPerReel; ++k) {
            Clip& clip = *slotsMc[rc * kClipsPerReel + static_cast<std::size_t>(k)];
            if (clip.y() == 3.0 * t.slotHeight) recycle(c, clip);
        }
        const int counter = currentStopScrollingArray[rc];
        int& p = currentScrollingReverseArray[rc];
        double dy = 0;
        if (counter > kLandedCounter)
            dy = t.scrollStepY;
        else if (p < bounceSteps)
            dy = t.scrollingReverseArray[static_cast<std::size_t>(p)];
        if (dy != 0)
            for (int k = 0; k < kClipsPerReel; ++k) {
                Clip& clip = *slotsMc[rc * kClipsPerReel + static_cast<std::size_t>(k)];
                clip.setY(clip.y() + dy);
            }
        if (counter <= kLandedCounter) {
            if (!stopScrollingSounds[rc].empty()) {
                SoundManager::initSimpleSound("Sound" + stopScrollingSounds[rc]);
                stopScrollingSounds[rc].clear();
            }
            if (p < bounceSteps) {
                ++p;
            } else if (c == t.reels - 1) {
                intervals().removeInterval(named("EndScrolling"));
                stopScrolling();
                return;
            }
        }
    }
}

void SlotGamePage::stopScrolling() {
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

void SlotGamePage::playWinAnimations(const WinList& list) {
    const GameTables& t = tables();
    for (int pos = 0; pos < rules_.positions(); ++pos) {
        const int label = list.labels[static_cast<std::size_t>(pos)];
        if (label == 0) continue;
        const int reel = pos / kRows, row = pos % kRows;
        for (int k = 0; k < kClipsPerReel; ++k) {
            Clip& clip = *slotsMc[static_cast<std::size_t>(reel * kClipsPerReel + k)];
            if (clip.y() != static_cast<double>(row * t.slotHeight)) continue;
            if (Clip* anim = clip.childAt(0)) anim->gotoAndPlay(symbolWinLabel(clip.currentFrame() - 1, reel, label));
        }
    }
}

}  // namespace vs
