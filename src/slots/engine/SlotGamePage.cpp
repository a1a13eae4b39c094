/*
 * Builds the common screen of a slot game and turns control presses into the steps of its round.
 * init() finds the placed clips, reads from the record how far the round had come and chooses the
 * status to begin with. From then on setGameStatus() decides which controls are live, and
 * ctrlInputListener() looks up what a press means in the current status. The page and round_ work
 * on the same record, so the texts shown here are read from game_ and not kept twice. Credits,
 * currency and denomination are redrawn through callbacks that init() installs.
 */
#include "slots/engine/SlotGamePage.h"

#include <cmath>

#include "account/RecordFields.h"
#include "account/Terminal.h"
#include "client/Common.h"
#include "client/GameClient.h"
#include "client/KeyFocus.h"
#include "client/PageInstalls.h"
#include "client/SoundManager.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

std::string frameLabel(int n) { return std::string("f").append(std::to_string(n)); }

// The page keeps references to the rules and the record, so both must outlive it. round_ is handed
// the address of history_, which is declared before it and is therefore built first and destroyed
// last.
SlotGamePage::SlotGamePage(GameClient& holder, const GameRules& rules, GameProperties& record)
    : Page(holder), holder(holder), rules_(rules), game_(record),
      history_(holder.terminal().history, rules, record),
      round_(rules, record, holder.terminal(), appRandom(), RoundDraws::shown, &history_) {}

// Defined here because the header only declares KeyFocus, and destroying its unique_ptr needs the
// complete type.
SlotGamePage::~SlotGamePage() = default;

Terminal& SlotGamePage::terminal() { return holder.terminal(); }
InputInterface& SlotGamePage::bank() { return holder.inputInterface(); }
IntervalsHolder& SlotGamePage::intervals() { return timers(); }

void SlotGamePage::init() {
    SoundManager::removeAllSounds();
    view = ClipRegistry::make(tables().gameClass());
    Clip& v = *view;
    const PagePlacement& placed = tables().placed;
    // Elements that a game's table set says it lacks stay null without a lookup. Use them through
    // setTextOf() and setVisibleOf(), which skip null.
    auto optional = [&v](bool present, const char* name) { return present ? &v.require(name) : nullptr; };
    credits_txt_ = &v.require("credits_txt");
    denomination_txt_ = &v.require("denomination_txt");
    currency_mc_ = &v.require("currency_mc");
    denomination_btn_ = &v.require("denomination_btn");
    bet_line_txt_ = optional(placed.lineTexts, "bet_line_txt");
    lines_bet_txt_ = optional(placed.lineTexts, "lines_bet_txt");
    total_bet_txt_ = &v.require("total_bet_txt");
    win_txt_ = &v.require("win_txt");
    message_mc_ = &v.require("message_mc");
    auto_mc_ = &v.require("auto_mc");
    lines_win_mc_ = &v.require("lines_win_mc");
    lines_bet_mc_ = optional(placed.lineBetMarkers, "lines_bet_mc");
    win_action_type_txt_ = &v.require("win_action_type_txt");
    win_action_paid_txt_ = &v.require("win_action_paid_txt");
    slots_layer_ = &v.require("slots_mc").require("slots_layer");
    main_bonus_message_mc_ = optional(placed.bonusMessages, "main_bonus_message_mc");
    red_bonus_message_mc_ = optional(placed.bonusMessages, "red_bonus_message_mc");
    gamble_layer_mc_ = &v.require("gamble_layer_mc");
    pay_table_layer_mc_ = &v.require("pay_table_layer_mc");
    // One empty place for each pay line, so that a line's index can be used directly.
    linesMc_.assign(static_cast<std::size_t>(rules_.lineCount()), nullptr);
    betsPerLineMc_.assign(static_cast<std::size_t>(rules_.lineCount()), nullptr);
    initGameElements(v);
    // Over everything the page places, the pay-table layer included.
    bigWin_ = std::make_unique<BigWinOverlay>(v, intervals(), named("BigWin"));

    Terminal& t = terminal();
    // The bet is reset on every visit; the lines played survive.
    round_.resetBet();

    initSlots();
    initBetLines(false);

    gamble_layer_mc_->setX(640);
    win_action_type_txt_->setText("");
    win_action_paid_txt_->setText("");
    setTextOf(bet_line_txt_, std::to_string(game_.betPerLine));
    setVisibleOf(main_bonus_message_mc_, false);
    auto_mc_->setVisible(false);
    // Shown only while the two counters differ: 10 and 4 show it, 10 and 10 do not.
    setVisibleOf(red_bonus_message_mc_, game_.freeGames > 0 && game_.freeGames != game_.freeGame);

    // With 150 paid the text is "WINNER PAID 150" once taken and "WIN 150" while it still waits;
    // with nothing paid it is empty.
    if (game_.paid() == 0)
        win_txt_->setText("");
    else if (game_.isTaken)
        win_txt_->setText("WINNER PAID " + std::to_string(game_.paid()));
    else
        win_txt_->setText("WIN " + std::to_string(game_.paid()));

    // The status is only chosen here and applied at the very end, when the reels, callbacks and
    // captions it relies on are in place.
    GameStatus initial;
    const RoundState state = round_.state();
    if (state == RoundState::freeGames) {
        initial = GameStatus::bonusWaits;
        setMessage(SlotMessage::freeGamesWon);
        // The inner clip is looked up with child() and tested, so a message without one simply
        // shows its frame.
        if (Clip* inner = message_mc_->child("message_mc")) inner->gotoAndPlay("f1");
    } else if (state == RoundState::idle) {
        initial = GameStatus::idle;
        if (t.credits() == 0)
            setMessage(SlotMessage::insertCredits);
        else
            showRoundOverMessage();
    } else {
        // Any other state is treated as a win that waits: the player can take it or go on to the
        // double-up. The waiting sound is started again because this method began by removing all
        // sounds.
        initial = GameStatus::winWaits;
        SoundManager::initBackgroundSound("SoundWait");
        showTakeOrGamble();
    }
    // A bonus whose free games are all played is over; the game's rules know
    // which of its counters go with it.
    if (round_.bonusRunning() && !game_.freeSpinPending()) round_.endBonus();

    // The callbacks are installed before the holder is asked to show the three values, so that
    // this page is the one that draws them.
    installShowCredits();
    installs().showCurrency([this] { showCurrency(); });
    installs().showDenomination([this] { showDenomination(); });
    holder.showCredits();
    holder.showCurrency();
    holder.showDenomination();
    sendsControl(*denomination_btn_, control::denomination);
    installs().controlListener([this](int index) { ctrlInputListener(index); });
    // Without a line choice the line buttons only ever pick the double-up's colour.
    if (!hasLineChoice())
        for (int b = control::firstLines; b <= control::firstLines + 4; ++b)
            installs().caption(b, b == control::red || b == control::black ? Caption::secondOnly : Caption::none);

    // Comes before the first status, since entering idle already asks whether the reality check is
    // due.
    scheduleRealityCheck();
    setGameStatus(initial);
}

// An idle status may be turned into the reality check; the method then returns without storing
// idle or touching the buttons.
void SlotGamePage::setGameStatus(GameStatus s) {
    // Every idle moment is where an hour of play is told.
    if (s == GameStatus::idle && !autoPlay_ && realityCheckDue()) return showRealityCheck();
    // Stored before the ring is refreshed, because its targets read gameStatus_ to tell whether
    // they are live.
    gameStatus_ = s;
    if (lastGamesFocus_) lastGamesFocus_->refresh();
    // During auto play the status still moves on, but the buttons stay as they were set.
    if (autoPlay_) return;
    // A status without a mask of its own switches the control buttons off altogether.
    if (hasMask(s))
        bank().setCtrlBtnsEnabled(controlMask(s));
    else
        bank().disableCtrlBtns();
}

// A press is matched against the current status and its index. In idle, control firstLines + 2
// runs chooseLines(2); a press that no row answers does nothing beyond ending the big-win moment.
void SlotGamePage::ctrlInputListener(int index) {
    // What each control does in each status: the first row that matches acts.
    struct Row {
        GameStatus status;
        int first, last;  // the control indices the row answers; kAny: every one
        // A plain function pointer: the lambdas capture nothing and get the page as an argument,
        // so one static table serves all pages.
        void (*act)(SlotGamePage& page, int index);
    };
    static constexpr int kAny = -1;
    // Within this method kRows is this table, not the number of rows on a reel.
    static const Row kRows[] = {
        {GameStatus::idle, control::lobby, control::lobby, [](SlotGamePage& p, int) { p.holder.initGameSelector(); }},
        {GameStatus::idle, control::info, control::info, [](SlotGamePage& p, int) { p.initInfoPage(); }},
        {GameStatus::idle, control::firstLines, control::firstLines + 4,
         [](SlotGamePage& p, int i) { p.chooseLines(i - control::firstLines); }},
        {GameStatus::idle, control::spin, control::spin, [](SlotGamePage& p, int) { p.startScrolling(); }},
        {GameStatus::idle, control::nextBet, control::nextBet, [](SlotGamePage& p, int) { p.setNextBet(); }},
        {GameStatus::idle, control::maxBet, control::maxBet, [](SlotGamePage& p, int) { p.setMaxBet(); }},
        {GameStatus::idle, control::autoPlay, control::autoPlay, [](SlotGamePage& p, int) { p.startAutoPlay(); }},
        {GameStatus::idle, control::denomination, control::denomination,
         [](SlotGamePage& p, int) { p.setNextDenomination(); }},
        {GameStatus::winWaits, control::spin, control::spin, [](SlotGamePage& p, int) { p.takeWin(); }},
        {GameStatus::winWaits, control::nextBet, control::nextBet, [](SlotGamePage& p, int) { p.showGamble(); }},
        {GameStatus::bonusWaits, kAny, kAny, [](SlotGamePage& p, int) { p.startBonus(); }},
        {GameStatus::gamble, control::red, control::red, [](SlotGamePage& p, int) { p.selectCard(0); }},
        {GameStatus::gamble, control::black, control::black, [](SlotGamePage& p, int) { p.selectCard(1); }},
        {GameStatus::gamble, control::spin, control::spin, [](SlotGamePage& p, int) { p.takeGambleWin(); }},
        {GameStatus::infoPage, control::info, control::info, [](SlotGamePage& p, int) { p.initNextInfoPage(); }},
        {GameStatus::recall, kAny, kAny, [](SlotGamePage& p, int) { p.endRecall(); }},
        {GameStatus::realityCheck, control::spin, control::spin, [](SlotGamePage& p, int) { p.continuePlay(); }},
        {GameStatus::realityCheck, control::lobby, control::lobby,
         [](SlotGamePage& p, int) { p.holder.initGameSelector(); }},
    };

    InputInterface& b = bank();
    // Blocked under a name that the last line must repeat to lift it. The bank is held in a local
    // because a row may leave for the lobby; keep the code after the act free of the page's
    // members.
    b.setCtrlBlocking("click", true);
    // Whatever a press does, it also ends the big-win moment.
    bigWin_->end();
    // While auto play runs, spin means stop in whatever status the round is, so it is tested
    // before the table. Other controls still go through the rows.
    if (autoPlay_ && index == control::spin) {
        endAutoPlay();
    } else {
        for (const Row& row : kRows) {
            if (row.status != gameStatus_) continue;
            if (row.first != kAny && (index < row.first || index > row.last)) continue;
            // The search ends after one act. The act may have changed gameStatus_, and a later row
            // could then answer the same press again, as info does in both idle and infoPage.
            row.act(*this, index);
            break;
        }
    }
    b.setCtrlBlocking("click", false);
}

void SlotGamePage::sendsControl(Clip& clip, int index) {
    clip.handCursor = true;
    // Through the bank's gate, as the buttons' own presses go.
    clip.onClick = [&b = bank(), index] { b.ctrlInput(index); };
}

void SlotGamePage::chooseLines(int button) {
    const auto& sel = tables().selectableLines;
    // A button beyond the game's choices is ignored. With choices 1, 5, 10 the button 2 sets 10
    // lines and button 3 does nothing.
    if (button >= 0 && button < static_cast<int>(sel.size())) setLines(sel[static_cast<std::size_t>(button)]);
}

// ---- Display callbacks.

void SlotGamePage::installShowCredits() { installs().showCredits([this] { showCredits(); }); }

void SlotGamePage::showCredits() {
    const Terminal& t = terminal();
    credits_txt_->setText(std::to_string(t.wholeCredits()));
    // Only the request for credits is replaced, and only once there is a balance; any other
    // message stays when the credits change.
    if (t.credits() > 0 && message_mc_->currentFrame() == frameOf(SlotMessage::insertCredits))
        setMessage(SlotMessage::placeBet);
}

void SlotGamePage::showCurrency() { currency_mc_->gotoAndStop(terminal().currencyId); }

void SlotGamePage::showDenomination() {
    // Dividing by 10.0 keeps the fraction: a stored 5 is shown from 0.5, where an integer division
    // would give 0.
    denomination_txt_->setText(accountRecord::formatNumber(terminal().denomination / 10.0));
    holder.showCredits();
}

// ---- Small helpers.

void SlotGamePage::setMessage(SlotMessage m) { message_mc_->gotoAndStop(frameOf(m)); }

// The message must already stand on its text frame, as showMessageText() and endRecall() see to
// before calling.
void SlotGamePage::setMessageText(const std::string& text) { message_mc_->require("message_txt").setText(text); }

void SlotGamePage::showTakeOrGamble() {
    setMessage(SlotMessage::takeOrGamble);
    // Counts down from 5 as game_.gamble rises: 0 gives 5, 2 gives 3.
    message_mc_->require("multi_txt").setText(std::to_string(5 - game_.gamble));
}

bool SlotGamePage::announcesFreeGames(const Screen& screen) const {
    const GameTables& t = tables();
    // Three or more bonus symbols are needed. A negative index means the game has no such symbol
    // and is ruled out before it is counted.
    return rules_.hasFreeGames() && t.bonusSlotIndex >= 0 && rules_.countSymbol(screen, t.bonusSlotIndex) > 2;
}

std::string SlotGamePage::winActionTypeText(const WinAction& action) const {
    switch (action.type) {
        case WinType::line: return "LINE PAYS";
        case WinType::scatter: return "SCATTER PAYS";
        case WinType::field: return "FIELD BONUS PAYS";
    }
    // Reached only by a value outside the listed types. Leaving out a default lets the compiler
    // warn when a type is added.
    return "";
}

ControlMask SlotGamePage::controlMask(GameStatus s) const {
    ControlMask mask = statusMask(s);
    // Only idle loses the five line buttons. The double-up's red and black share those indices, so
    // clearing them in every status would leave no colour to pick.
    if (s == GameStatus::idle && !hasLineChoice())
        for (int i = control::firstLines; i <= control::firstLines + 4; ++i) mask.set(i, false);
    return mask;
}

}  // namespace vs
