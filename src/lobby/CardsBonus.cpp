/*
 * Runs one round of the card bonus as a chain of statuses, with timers carrying it from step to
 * step. A ticket deals the cards, a pick pays the prize into the account, and the win message then
 * collects it or hands it to the gamble page. Clicks become control indexes sent to the bank, and
 * ctrlInputListener decides by status what an index means. The prize is in the account from the
 * pick on, so currentWin holds it back from the shown balance until it is collected. Steps that
 * run on timers set kBusy and a named block on the bank, and a later step must lift that same
 * name.
 */
#include "lobby/CardsBonus.h"

#include "client/BalanceHistory.h"
#include "client/Common.h"
#include "client/GameClient.h"
#include "client/PageInstalls.h"
#include "client/SoundManager.h"
#include "client/SyncTimer.h"
#include "lobby/CardsBonusTables.h"
#include "lobby/FreeTicket.h"
#include "lobby/GambleBonus.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

using namespace cardsBonus;

namespace {
// Frames of the free ticket's label, one for each kind of value that freeTicketTime can take.
constexpr int kLabelReady = 2;
constexpr int kLabelCountdown = 3;
constexpr int kLabelNoServerTime = 4;
constexpr double kOtherCardsAlpha = 0.7;

}  // namespace

CardsBonus::CardsBonus(GameClient& holder)
    : Page(holder), holder(holder), game(holder.terminal().cardsBonusProperties) {
    view = ClipRegistry::make("CardsBonus");
    balance_txt = &view->require("balance_txt");
    free_btn_mc = &view->require("free_btn_mc");
    bronze_btn_mc = &view->require("bronze_btn_mc");
    silver_btn_mc = &view->require("silver_btn_mc");
    gold_btn_mc = &view->require("gold_btn_mc");
    free_lbl_mc = &view->require("free_lbl_mc");
    bronze_lbl_mc = &view->require("bronze_lbl_mc");
    silver_lbl_mc = &view->require("silver_lbl_mc");
    gold_lbl_mc = &view->require("gold_lbl_mc");
    multipliers_mc = &view->require("multipliers_mc");
    multipliers_background_mc = &multipliers_mc->require("background_mc");
    cards_background_mc = &view->require("cards_background_mc");
    cards_layer_mc = &view->require("cards_layer_mc");
    back_btn_mc = &view->require("back_btn_mc");
    message_mc = &view->require("message_mc");
    prompt_mc = &view->require("prompt_mc");
    hint_txt = &view->require("hint_txt");
    win_txt = &message_mc->require("win_txt");
    close_mc = &message_mc->require("close_mc");
    double_mc = &message_mc->require("double_mc");

    setGameStatus(kIdle);
    for (Clip* label : {bronze_lbl_mc, silver_lbl_mc, gold_lbl_mc}) label->gotoAndStop(2);
    currentWin = 0;
    installs().showCredits([this] { showCredits(); });
    holder.showCredits();
    installs().clockTick([this] { onTick(); });
    installs().clockSet([this] { setFreeTicketTime(freeTicket::peekNow(game)); });
    // freeTicketTime is still empty here and so differs from whatever value comes, which makes
    // this first call set the label.
    onTick();
    multipliers_mc->require("bronze_txt").setText(std::to_string(multiplierOf(1)));
    multipliers_mc->require("silver_txt").setText(std::to_string(multiplierOf(2)));
    multipliers_mc->require("gold_txt").setText(std::to_string(multiplierOf(3)));
    message_mc->setVisible(false);
    showBackgrounds(1);

    InputInterface& bank = holder.inputInterface();
    installs().controlListener([this](int index) { ctrlInputListener(index); });
    // The status is tested when the click comes, not when it is wired, so one wiring lasts for the
    // life of the page.
    auto wire = [this, &bank](Clip* c, int index, int status) {
        c->onClick = [this, &bank, index, status] {
            if (gameStatus_ == status) bank.ctrlInput(index);
        };
    };
    wire(back_btn_mc, kBackControl, kIdle);
    Clip* tickets[] = {free_btn_mc, bronze_btn_mc, silver_btn_mc, gold_btn_mc};
    for (int t = 0; t < kTickets; ++t) wire(tickets[t], kTicketControlBase + t, kIdle);
    wire(close_mc, kCollectControl, kWinShown);
    wire(double_mc, kDoubleControl, kWinShown);
    initKeyFocus();
}

void CardsBonus::initKeyFocus() {
    focus_ = std::make_unique<KeyFocus>(*view, holder.keyFocusInUse());
    auto add = [this](Clip* clip, const char* ring, int row, std::function<bool()> live) {
        KeyFocus::Target t;
        t.clip = [clip] { return clip; };
        t.ringClass = ring;
        t.row = row;
        t.live = std::move(live);
        focus_->add(std::move(t));
    };
    // What a click on each does is what Enter does: the same gate decides.
    Clip* tickets[] = {free_btn_mc, bronze_btn_mc, silver_btn_mc, gold_btn_mc};
    for (int t = 0; t < kTickets; ++t)
        add(tickets[t], "CardsTicketRing", t, [this, t] {
            return gameStatus_ == kIdle && (t != static_cast<int>(Ticket::Free) || freeTicketTime == freeTicket::kReady);
        });
    add(back_btn_mc, "CardsBackRing", kTickets, [this] { return gameStatus_ == kIdle; });
    for (int p = 0; p < kCards; ++p) {
        KeyFocus::Target t;
        // Looked up afresh on each call, because cards come with the deal and go with removeCards;
        // a position without a card gives null.
        t.clip = [this, p] { return p < static_cast<int>(cards.size()) ? cards[static_cast<std::size_t>(p)]->view.get() : nullptr; };
        t.ringClass = "CardsCardRing";
        t.row = p / kGridColumns;
        t.live = [this] { return gameStatus_ == kCardsDealt; };
        focus_->add(std::move(t));
    }
    // Row 0 is also used by the first ticket and the first cards, but each group is live in a
    // different status, so they never compete for the highlight.
    add(close_mc, "CardsMessageButtonRing", 0, [this] { return gameStatus_ == kWinShown; });
    add(double_mc, "CardsMessageButtonRing", 0, [this] { return gameStatus_ == kWinShown; });
    focus_->refresh();
}

// Escape is consumed on release and repeat as well, though only the first press acts. Other keys,
// and Escape with Alt, go to the highlight.
bool CardsBonus::onKey(const KeyEvent& e) {
    if (e.key == Key::Escape && !e.alt) {
        // As the back button's click: only while the page is idle.
        if (e.down && !e.repeat) {
            // Calls a copy, so the callable itself outlives the button's handler should going back
            // replace the page.
            auto back = back_btn_mc->onClick;
            back();
        }
        return true;
    }
    return focus_->onKey(e);
}

CardsBonus::~CardsBonus() { removeCards(); }

// Status changes go through here so that the hint, the enabled controls, the hand cursors and the
// highlight follow together; writing gameStatus_ alone would leave them showing the old status.
void CardsBonus::setGameStatus(int status) {
    gameStatus_ = status;
    // The hint to pick stands only while a pick is taken.
    hint_txt->setVisible(status == kCardsDealt);
    holder.inputInterface().setCtrlBtnsEnabled(maskOf(status));
    for (Clip* c : {back_btn_mc, free_btn_mc, bronze_btn_mc, silver_btn_mc, gold_btn_mc})
        c->handCursor = status == kIdle;
    close_mc->handCursor = double_mc->handCursor = status == kWinShown;
    for (auto& card : cards) card->view->handCursor = status == kCardsDealt;
    // The constructor sets the first status before initKeyFocus has made the highlight, hence the
    // check.
    if (focus_) focus_->refresh();
}

void CardsBonus::showCredits() {
    const Terminal& account = holder.terminal();
    // With 1200 credits in the account, 200 of them an uncollected win, this shows 1000.
    balance_txt->setText(std::to_string(account.wholeCredits() - currentWin));
}

void CardsBonus::onTick() { setFreeTicketTime(freeTicket::updateNow(game)); }

void CardsBonus::setFreeTicketTime(std::int64_t value) {
    if (freeTicketTime == value) return;
    freeTicketTime = value;
    // The free ticket's live test reads freeTicketTime, so the refresh has to come after the new
    // value is stored.
    if (focus_) focus_->refresh();
    if (value == freeTicket::kNoServerTime) {
        free_lbl_mc->gotoAndStop(kLabelNoServerTime);
    } else if (value == freeTicket::kReady) {
        free_lbl_mc->gotoAndStop(kLabelReady);
    } else {
        free_lbl_mc->gotoAndStop(kLabelCountdown);
        free_lbl_mc->require("time_txt").setText(Common::secToString(value));
    }
}

void CardsBonus::ctrlInputListener(int index) {
    InputInterface& bank = holder.inputInterface();
    // The handlers below may set blocks under other names that outlast this call; only "click" is
    // lifted at the end.
    bank.setCtrlBlocking("click", true);
    switch (gameStatus_) {
        case kIdle:
            if (index == kBackControl) {
                holder.initGameSelector();
            } else if (index >= kTicketControlBase && index < kTicketControlBase + kTickets) {
                initTicket(index - kTicketControlBase);
            }
            break;
        case kCardsDealt:
            if (index == kBackControl) {
                holder.initGameSelector();
            } else if (cardOfControl(index) != -1) {
                selectCard(cardOfControl(index));
            }
            break;
        case kWinShown:
            if (index == kDoubleControl) {
                holder.initGambleBonus(static_cast<int>(currentWin), GambleBonus::cardsBonusPage);
            } else {
                // Any other index collects the win, so the back control does not leave the page
                // from this status.
                closeWinMessage();
            }
            break;
        default:
            break;
    }
    bank.setCtrlBlocking("click", false);
}

void CardsBonus::showBackgrounds(int frame) {
    cards_background_mc->gotoAndStop(frame);
    multipliers_background_mc->gotoAndStop(frame);
}

void CardsBonus::initTicket(int ticket) {
    if (gameStatus_ != kIdle || ticket < 0 || ticket >= kTickets) return;
    // A control index can arrive without passing the highlight's live test, so readiness is tested
    // here too.
    if (ticket == static_cast<int>(Ticket::Free) && freeTicketTime != freeTicket::kReady) return;
    setGameStatus(kBusy);
    holder.inputInterface().setCtrlBlocking("ShowCards", true);
    currentTicketIndex = ticket;
    prompt_mc->setVisible(false);
    // Frames count from 1: ticket 0 shows frame 1, which is also the idle look, and ticket 3 shows
    // frame 4.
    showBackgrounds(ticket + 1);
    // Each position gets its value before a card is shown; the pick later only looks it up.
    // Nothing is spent yet either: the free ticket's time is set in selectCard, so going back
    // before a pick leaves it unused.
    currentCardsWins = Common::shuffleIndexes(kCards);
    removeCards();
    currentShowCardIndex = 0;
    timers().addInterval("ShowCard", showCardInterval, [this] { showCard(); });
}

void CardsBonus::showCard() {
    // The deal ends on the tick after the last card: with sixteen cards the seventeenth tick opens
    // the pick, 125 ms after the last one appears.
    if (currentShowCardIndex >= kCards) {
        timers().removeInterval("ShowCard");
        setGameStatus(kCardsDealt);
        holder.inputInterface().setCtrlBlocking("ShowCards", false);
        return;
    }
    SoundManager::initSimpleSound("SoundChangeCard");
    const int p = currentShowCardIndex;
    auto card = std::make_unique<CardsBonusCard>(p, currentCardsWins[static_cast<std::size_t>(p)]);
    card->view->setPosition(kCardStepX * (p % kGridColumns), kCardStepY * (p / kGridColumns));
    // cardOfControl turns this index back into the grid position when the click reaches
    // ctrlInputListener.
    const int index = cardsButtonsIndexes[static_cast<std::size_t>(p)];
    // Cards answer only once the deal is over and until one is picked.
    card->view->onClick = [this, index] {
        if (gameStatus_ == kCardsDealt) holder.inputInterface().ctrlInput(index);
    };
    cards_layer_mc->addChild(card->view);
    cards.push_back(std::move(card));
    currentShowCardIndex = p + 1;
}

void CardsBonus::selectCard(int position) {
    if (position < 0 || position >= kCards || position >= static_cast<int>(cards.size())) return;
    // Tested before anything changes, so a refusal leaves the cards dealt and the pick still open.
    if (!holder.terminal().takesStakes()) return;
    setGameStatus(kBusy);
    holder.inputInterface().setCtrlBlocking("SelectCard", true);
    selectedCardIndex = position;
    Terminal& account = holder.terminal();
    // The spent ticket, the prize and its history entry go into one save.
    SaveHold hold(account);
    if (currentTicketIndex == static_cast<int>(Ticket::Free)) {
        game.setLastFreeTicketTime(static_cast<std::int64_t>(SyncTimer::sharedInstance().time()));
        // The clock does not tick while it is not synchronised: without this the
        // spent ticket would still read as ready and could be played again.
        onTick();
    }

    const int valueIndex = currentCardsWins[static_cast<std::size_t>(position)];
    const std::int64_t prize = prizeOf(currentTicketIndex, valueIndex);
    winText_ = prizeText(currentTicketIndex, valueIndex);
    // Read before the payment, since both the history entry and currentWin need the old balance.
    const std::int64_t before = account.credits();
    const std::int64_t units = account.unitsOf(prize);
    // The meter counts only what fits under the ceiling: a prize of 100 units with room for 30
    // adds 30.
    account.meters.cardPrizes += std::min(units, Terminal::kMaxCredits - before);
    account.setCredits(before + units);
    recordBalanceMove(account, HistoryKind::cards, before,
                      {{"ticket", std::int64_t{currentTicketIndex}},
                       {"multiplier", std::int64_t{multiplierOf(currentTicketIndex)}},
                       {"card", std::int64_t{cardsWins[static_cast<std::size_t>(valueIndex)]}},
                       {"prize", prize}});
    hold.saveAtEnd();
    // A balance at its ceiling takes less than the prize; only what it took is
    // held back from the display and staked on a double.
    currentWin = std::min<std::int64_t>(prize, (account.credits() - before) / account.denomination);
    // currentWin must be set by now, or the balance would give the prize away before the card has
    // turned.
    holder.showCredits();

    // Both timeouts start together, so the other cards turn at 500 ms and the message follows at
    // 2000 ms, leaving 1500 ms to look at them.
    cards[static_cast<std::size_t>(position)]->turn([this] {
        SoundManager::initSimpleSound("SoundWin1");
        timers().addTimeout("ShowOtherCards", showOtherCardsTimeout, [this] { showOtherCards(); });
        timers().addTimeout("ShowWin", showWinTimeout, [this] { showWin(); });
    });
}

void CardsBonus::showOtherCards() {
    // The others are shown dimmed, so the pick stands out among sixteen faces.
    for (auto& card : cards) {
        if (card->position == selectedCardIndex) continue;
        card->view->setAlpha(kOtherCardsAlpha);
        card->turn();
    }
}

void CardsBonus::showWin() {
    // Clear of the picked card: over the other half of the grid.
    message_mc->setY(selectedCardIndex / kGridColumns < kGridColumns / 2 ? kMessageLowY : kMessageHighY);
    message_mc->setVisible(true);
    win_txt->setText(winText_);
    setGameStatus(kWinShown);
    SoundManager::initSimpleSound("SoundWin1");
    // Lifts the block set in selectCard, which has held through the turn and both timeouts.
    holder.inputInterface().setCtrlBlocking("SelectCard", false);
}

void CardsBonus::closeWinMessage() {
    setGameStatus(kBusy);
    holder.inputInterface().setCtrlBlocking("CardsBonusTakeWin", true);
    SoundManager::removeAllSounds();
    // takeWinTick writes the balance itself during the count. With currentWin cleared below, the
    // usual handler would show the full balance at once, so an empty one stands in for it.
    installs().showCredits([] {});
    const std::int64_t paid = currentWin;
    currentWin = 0;
    takeWin.start(paid);
    timers().addInterval("CardsBonusTakeWin", TakeCountUp::kTickMs, [this] { takeWinTick(); });
}

void CardsBonus::takeWinTick() {
    // Draws first and steps afterwards. With 1200 in the account and 100 paid, the first tick
    // shows 1100 and 100, then counts ceil(100 / 9) = 12; the second shows 1112 and 88. A win of 0
    // is finished on its first tick.
    if (!takeWin.finished()) {
        const Terminal& account = holder.terminal();
        balance_txt->setText(std::to_string(account.wholeCredits() - takeWin.takeWinPaid + takeWin.takeWinCollected));
        win_txt->setText(std::to_string(takeWin.takeWinPaid - takeWin.takeWinCollected));
        takeWin.advance();
        return;
    }
    // The handler has to be back before the refresh, which would otherwise reach the empty one and
    // leave the last counted value standing.
    installs().showCredits([this] { showCredits(); });
    holder.showCredits();
    win_txt->setText("0");
    SoundManager::removeAllSounds();
    timers().removeInterval("CardsBonusTakeWin");
    holder.inputInterface().setCtrlBlocking("CardsBonusTakeWin", false);
    // The status stays kBusy until this timeout runs, so the tickets remain closed while the
    // message shows 0.
    timers().addTimeout("CardsBonusHideWinMessage", hideMessageTimeout, [this] { hideWinMessage(); });
}

void CardsBonus::hideWinMessage() {
    setGameStatus(kIdle);
    message_mc->setVisible(false);
    showBackgrounds(1);
    removeCards();
    prompt_mc->setVisible(true);
}

// Takes the clips off the layer before the cards are freed. With no cards it does nothing, so a
// first deal and the destructor can call it freely.
void CardsBonus::removeCards() {
    for (auto& card : cards) cards_layer_mc->removeChild(card->view.get());
    cards.clear();
}

// Page arguments are ignored: the factory builds a new page, which starts idle with no win held
// back.
void registerCardsBonusPage() {
    PageRegistry::define("CardsBonus",
                         [](GameClient& holder, const PageArgs&) { return std::make_unique<CardsBonus>(holder); });
}

}  // namespace vs
