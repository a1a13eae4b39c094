// The info pages: the pay table for the current bet first, then the game's
// drawn pages and the last rounds, each sliding down over the one before.

#include <cmath>

#include "client/Common.h"
#include "client/IntervalsHolder.h"
#include "client/InputInterface.h"
#include "client/KeyFocus.h"
#include "client/SoundManager.h"
#include "platform/display/ClipRegistry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

const std::vector<std::string>& SlotGamePage::infoPages() const {
    // The list is built on the first call and kept, with the last-games page added behind the
    // game's own pages.
    if (infoPages_.empty()) {
        infoPages_ = tables().infoPagesClass;
        infoPages_.push_back(tables().lastGamesClass());
    }
    return infoPages_;
}

Clip::Ptr SlotGamePage::makeInfoPage(int index) {
    // The index is not checked here; callers keep it between 0 and the page count less one.
    const std::string& cls = infoPages()[static_cast<std::size_t>(index)];
    Clip::Ptr page = ClipRegistry::make(cls);
    pay_table_layer_mc_->addChild(page);
    // Pages are recognised by class name. Only the pay table and the last-games page are filled
    // in; the others show what is drawn on them.
    if (cls == tables().name + "PayTable") initPayTable(*page);
    if (cls == tables().lastGamesClass()) initLastGamesPage(*page);
    return page;
}

void SlotGamePage::removeInfoPages() {
    lastGamesFocus_.reset();  // its rings lie on the page that goes
    if (prevInfoPage_) pay_table_layer_mc_->removeChild(prevInfoPage_.get());
    if (currentInfoPage_) pay_table_layer_mc_->removeChild(currentInfoPage_.get());
    prevInfoPage_.reset();
    currentInfoPage_.reset();
}

void SlotGamePage::coverGameScreen(bool covered) {
    // A non-empty list means that the screen is covered. Returning on a repeated call matters:
    // covering twice would record the clips as already hidden, and uncovering would then leave
    // them so.
    if (covered == !coveredByInfo_.empty()) return;
    if (!covered) {
        for (auto& [clip, wasVisible] : coveredByInfo_) clip->setVisible(wasVisible);
        coveredByInfo_.clear();
        return;
    }
    Clip* screen = pay_table_layer_mc_->parent();
    for (const Clip::Ptr& child : screen->children()) {
        // Only the children before the pay-table layer are hidden; that layer and those after it
        // keep their state.
        if (child.get() == pay_table_layer_mc_) break;
        coveredByInfo_.emplace_back(child.get(), child->visible());
        child->setVisible(false);
    }
}

void SlotGamePage::initInfoPage() {
    setGameStatus(GameStatus::busy);
    bank().setCtrlBlocking("showPayTable", true);
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound("SoundInfo");
    removeInfoPages();
    // The page before is built again to lie under the new one while it slides. With infoPageNum_
    // at 2, page 1 lies beneath and page 2 comes down.
    if (infoPageNum_ != 0) prevInfoPage_ = makeInfoPage(infoPageNum_ - 1);
    currentInfoPage_ = makeInfoPage(infoPageNum_);
    currentInfoPage_->setY(-currentInfoPage_->height());
    // From here on the number names the next page, one past the page shown.
    ++infoPageNum_;
    infoPageAnimationCurrentFrame_ = 0;
    intervals().addInterval(named("InfoPageAnimation"), 20, [this] { infoPageAppearanceAnimation(); });
}

void SlotGamePage::infoPageAppearanceAnimation() {
    const int total = tables().infoPageAnimationTotalFrames;
    if (infoPageAnimationCurrentFrame_ < total) {
        ++infoPageAnimationCurrentFrame_;
        const double h = currentInfoPage_->height();
        // With a height of 600 and 10 frames, y goes from -540 on the first call to 0 on the
        // tenth; the next call finishes the slide.
        currentInfoPage_->setY(-Common::roundHalfUp(h * (total - infoPageAnimationCurrentFrame_) / total));
        return;
    }
    intervals().removeInterval(named("InfoPageAnimation"));
    currentInfoPage_->setY(0);
    // The game is hidden only when the page stands fully in place, since it shows beneath the
    // first page until then.
    coverGameScreen(true);
    infoPageAnimationCurrentFrame_ = 0;
    setGameStatus(GameStatus::infoPage);
    bank().setCtrlBlocking("showPayTable", false);
}

void SlotGamePage::initNextInfoPage() {
    // After the last of 4 pages the number is 4, which equals the page count, so the next step
    // closes the pages and starts again from 0.
    if (infoPageNum_ == static_cast<int>(infoPages().size())) {
        infoPageNum_ = 0;
        coverGameScreen(false);
        removeInfoPages();
        setGameStatus(GameStatus::idle);
        return;
    }
    initInfoPage();
}

void SlotGamePage::initPayTable(Clip& page) {
    const GameTables& t = tables();
    // The 64-bit bet and line count make the products below 64-bit as well.
    const std::int64_t bet = game_.betPerLine;
    const std::int64_t lines = game_.lines();
    for (int r = 0; r < t.symbolCount(); ++r) {
        for (int n = 1; n <= 5; ++n) {
            // Run lengths count from 1 and table columns from 0: slot_3_5_txt shows
            // payTable[3][4]. Fields that the page lacks are skipped.
            const std::string stem = "slot_" + std::to_string(r) + "_" + std::to_string(n);
            Clip* field = page.find(stem + "_txt");
            if (!field) continue;
            // A bonus symbol that never pays keeps what its page shows.
            if (r == t.bonusSlotIndex && r != t.scatterSlotIndex) continue;
            const std::int64_t pay = t.payTable[static_cast<std::size_t>(r)][static_cast<std::size_t>(n - 1)];
            // The symbol that pays anywhere pays times the total bet.
            if (r == t.bonusSlotIndex || r == t.scatterSlotIndex) {
                // A pay of 5 at bet 2 on 20 lines shows 200.
                field->setText(std::to_string(pay * bet * lines));
            } else if (r == t.wildSlotIndex) {
                field->setText(std::to_string(pay * bet));
            } else {
                field->setText(std::to_string(pay * bet));
                // A page may carry a second field with twice the pay: 100 at bet 2 shows 200, and
                // 400 here.
                if (Clip* doubled = page.find(stem + "_double_txt")) doubled->setText(std::to_string(pay * bet * 2));
            }
        }
    }
}

}  // namespace vs
