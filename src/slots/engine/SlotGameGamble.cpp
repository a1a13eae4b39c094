// The double-up: a hidden card, red or black, up to five times on one win.

#include <cmath>

#include "account/Terminal.h"
#include "client/Common.h"
#include "client/IntervalsHolder.h"
#include "client/InputInterface.h"
#include "client/SoundManager.h"
#include "platform/display/ClipRegistry.h"
#include "slots/engine/DoubleUpRules.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

namespace {
constexpr int kRed = doubleUp::Red;
}  // namespace

void SlotGamePage::removeGambleClip() {
    // With no clip this does nothing, so it can be called before a new clip is made and on every
    // way out.
    if (!gambleMc_) return;
    gamble_layer_mc_->removeChild(gambleMc_.get());
    gambleMc_.reset();
}

void SlotGamePage::showGamble() {
    // Doubling stakes the uncollected win.
    if (!round_.gambleAllowed()) return;
    setGameStatus(GameStatus::busy);
    // This block lasts until the final call of showGambleAnimation() lifts it, so the slide has to
    // run to its end.
    bank().setCtrlBlocking(named("ShowGamble"), true);
    setMessage(SlotMessage::text);
    setMessageText("");
    removeGambleClip();
    gambleMc_ = ClipRegistry::make(tables().gambleClass());
    gamble_layer_mc_->addChild(gambleMc_);
    Clip& g = *gambleMc_;
    Clip& card = g.require("card_mc");
    card.setVisible(false);
    g.require("select_red_mc").setVisible(false);
    g.require("select_black_mc").setVisible(false);
    card.gotoAndStop(1);
    // The upper figure is what a right guess would make of the win: a win of 50 shows 100 here and
    // 50 as the amount staked.
    g.require("gamble_win_txt").setText(std::to_string(game_.paid() * 2));
    g.require("gamble_amount_txt").setText(std::to_string(game_.paid()));
    showDoubleUpLimit();
    sendsControl(g.require("red_btn"), control::red);
    sendsControl(g.require("black_btn"), control::black);
    showGambleIcons();
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound("SoundShowGamble");
    // The layer starts one clip width to the right and slides to 0.
    gamble_layer_mc_->setX(g.width());
    gambleAnnimationCurrentFrame_ = 0;
    intervals().addInterval(named("ShowGambleAnimation"), 20, [this] { showGambleAnimation(); });
}

void SlotGamePage::showGambleAnimation() {
    const int total = tables().gambleAnnimationTotalFrames;
    // With 10 frames and a width of 400, the first call sets x to 360 and the tenth sets it to 0.
    // The eleventh takes the path below, which ends the interval and opens the choice.
    if (gambleAnnimationCurrentFrame_ < total) {
        ++gambleAnnimationCurrentFrame_;
        // The clip may have been removed during the slide; a width of 0 then keeps the arithmetic
        // valid.
        const double width = gambleMc_ ? gambleMc_->width() : 0;
        gamble_layer_mc_->setX(Common::roundHalfUp(width * (total - gambleAnnimationCurrentFrame_) / total));
        return;
    }
    intervals().removeInterval(named("ShowGambleAnimation"));
    setMessage(SlotMessage::redOrBlack);
    SoundManager::removeAllSounds();
    SoundManager::initBackgroundSound("SoundChangeCard");
    if (gambleMc_) gambleMc_->require("card_mc").setVisible(true);
    gamble_layer_mc_->setX(0);
    gambleAnnimationCurrentFrame_ = 0;
    setGameStatus(GameStatus::gamble);
    bank().setCtrlBlocking(named("ShowGamble"), false);
}

void SlotGamePage::selectCard(int choice) {
    // Checked before the clip is used: gambleMc_ is dereferenced below without a test, so
    // showGamble() must have made it.
    if (!round_.gambleAllowed()) return;
    SoundManager::removeAllSounds();
    bank().setCtrlBlocking(named("SelectCard"), true);
    Clip& g = *gambleMc_;
    Clip& card = g.require("card_mc");
    card.setVisible(false);
    g.require("select_red_mc").setVisible(choice == kRed);
    g.require("select_black_mc").setVisible(choice != kRed);
    setMessage(SlotMessage::text);
    setMessageText("");

    // A lost guess ends the round: the win's end and the round's history go
    // into one save.
    const GambleStep step = round_.gamble(choice);
    const bool won = step.won;
    const int cardIndex = step.card;
    card.setVisible(true);
    // Frame 1 is where the card rests before a guess, so the faces begin at frame 2: card index 0
    // stops on 2, index 3 on 5.
    card.gotoAndStop(cardIndex + 2);
    // round_.gamble() has already settled the guess, so paid() is the win after it.
    g.require("gamble_win_txt").setText(std::to_string(game_.paid() * 2));
    g.require("gamble_amount_txt").setText(std::to_string(game_.paid()));
    showDoubleUpLimit();
    win_txt_->setText(won ? "WIN " + std::to_string(game_.paid()) : "");
    showGambleIcons();
    // Kept for continueGambleResult(), which runs only after the timeout and decides from it.
    gambleResult_ = won ? 1 : 0;
    // The cue follows the record's gamble count: a count of 2 plays SoundGambleWin2.
    if (won) SoundManager::initSimpleSound("SoundGambleWin" + std::to_string(game_.gamble));
    intervals().addTimeout(named("ContinueGamble"), tables().waitContinueGambleTimeout,
                           [this] { continueGambleResult(); });
}

void SlotGamePage::continueGambleResult() {
    // The double-up ends on a lost guess or when no guesses are left. In both cases the clip goes
    // first, so only the last branch below, where it still exists, may use it.
    const bool over = gambleResult_ == 0 || !round_.gamblesLeft();
    setMessage(over ? SlotMessage::gameOver : SlotMessage::redOrBlack);
    if (over) removeGambleClip();
    if (gambleResult_ == 1 && !round_.gamblesLeft()) {
        // A win on the last guess is collected at once, without waiting for the player.
        takeWin();
    } else if (gambleResult_ == 0) {
        // The lost win is over, as a collected one is: its symbols come to rest.
        stopWinAnimations();
        setGameStatus(GameStatus::idle);
    } else {
        Clip& g = *gambleMc_;
        g.require("select_red_mc").setVisible(false);
        g.require("select_black_mc").setVisible(false);
        Clip& card = g.require("card_mc");
        card.gotoAndStop(1);
        if (Clip* anim = card.childAt(0)) anim->gotoAndPlay(1);
        SoundManager::removeAllSounds();
        SoundManager::initBackgroundSound("SoundChangeCard");
        setGameStatus(GameStatus::gamble);
    }
    // The block is lifted last, once the new status is set, so no control arrives between the two
    // states.
    bank().setCtrlBlocking(named("SelectCard"), false);
}

void SlotGamePage::takeGambleWin() {
    // Collecting early closes the clip first, as the automatic take after the last guess does.
    removeGambleClip();
    SoundManager::removeAllSounds();
    takeWin();
}

void SlotGamePage::showDoubleUpLimit() {
    if (!gambleMc_) return;
    const Terminal& t = terminal();
    // Worked out from the current pool and denomination at each call, so it has to be refreshed
    // after every guess.
    const std::int64_t covered = doubleUp::coveredWin(t.denomination, t.maxWin);
    gambleMc_->require("bank_covers_txt").setText("BANK COVERS " + std::to_string(covered));
    // A guess over the limit is still taken; the mark only tells the player
    // that it cannot win.
    const bool over = game_.paid() > covered;
    // A win equal to the covered amount is not marked: with 100 covered, 100 shows no mark and 101
    // does.
    for (const char* button : {"red_btn", "black_btn"}) gambleMc_->require(button).require("limit_txt").setVisible(over);
}

void SlotGamePage::showGambleIcons() {
    if (!gambleMc_) return;
    const auto& icons = game_.gambleIcons;
    // At most six icons are set, and places missing from the clip are skipped. Icon value 0 stops
    // on frame 1.
    for (std::size_t i = 0; i < icons.size() && i < 6; ++i)
        if (Clip* icon = gambleMc_->child("card_icon_" + std::to_string(i))) icon->gotoAndStop(icons[i] + 1);
}

}  // namespace vs
