/*
 * Runs the page where a stake of whole credits is gambled on a card until it is lost or collected.
 * Clicks go to the input bank as control indices, and ctrlInputListener passes them to select or
 * takeGambleWin. select lets gamble::play decide and gamble::settle move the account, then a
 * timeout leads through continueGamble to the next round or out. The stake stays inside the
 * account's credits, so the balance shown is the credits less win. Count-ups and the card reveal
 * run under kBusy with a named control block, which must be released under the same name.
 */
#include "lobby/GambleBonus.h"

#include <cassert>
#include <string>

#include "client/BalanceHistory.h"
#include "client/Common.h"
#include "client/GameClient.h"
#include "client/PageInstalls.h"
#include "client/SoundManager.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

// Enables exactly the seven control indices that have a button: 0, 1, 2, 6, 7, 8 and 9. An index
// moved in the header needs its entry moved here too.
const ControlMask GambleBonus::waitingMask{1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

namespace {
constexpr int kCardBackFrame = 1;

int drawRange(int min, int max) { return Common::randRange(min, max); }
}  // namespace

// A negative win is taken as 0, and fromGame is kept just for gamePage, the one case where
// closeGamble reads it.
GambleBonus::GambleBonus(GameClient& holder, int win, int fromPage, int fromGame)
    : Page(holder),
      holder(holder),
      win(win < 0 ? 0 : win),
      fromPage(fromPage),
      fromGame(fromPage == gamePage ? fromGame : 0),
      game(holder.terminal().gambleBonusProperties) {
    view = ClipRegistry::make("GambleBonus");
    balance_txt = &view->require("balance_txt");
    gamble_amount_txt = &view->require("gamble_amount_txt");
    double_win_txt = &view->require("double_win_txt");
    quadruple_win_txt = &view->require("quadruple_win_txt");
    card_mc = &view->require("card_mc");
    for (int i = 0; i < 4; ++i) card_icons[i] = &view->require("card_icon_" + std::to_string(i));
    select_colour[gamble::Red] = &view->require("select_red_mc");
    select_colour[gamble::Black] = &view->require("select_black_mc");
    select_suit[gamble::Diamonds] = &view->require("select_diamonds_mc");
    select_suit[gamble::Hearts] = &view->require("select_hearts_mc");
    select_suit[gamble::Clubs] = &view->require("select_clubs_mc");
    select_suit[gamble::Spades] = &view->require("select_spades_mc");
    assert(game.gambleIcons.size() == 4);

    installs().showCredits([this] { showCredits(); });
    holder.showCredits();
    InputInterface& bank = holder.inputInterface();
    installs().controlListener([this](int index) { ctrlInputListener(index); });
    // The order here fills controls[], and the ring and row tables further down are indexed by the
    // same position, so all three must change together.
    const std::pair<const char*, int> buttons[] = {{"red_btn", kRed},         {"black_btn", kBlack},
                                                   {"diamonds_btn", kDiamonds}, {"hearts_btn", kHearts},
                                                   {"clubs_btn", kClubs},     {"spades_btn", kSpades},
                                                   {"collect_btn", kCollect}};
    int i = 0;
    for (const auto& [name, index] : buttons) {
        Clip* c = &view->require(name);
        controls[i++] = c;
        c->onClick = [this, &bank, index = index] {
            if (gameStatus_ == kWaiting) bank.ctrlInput(index);
        };
        if (const auto choice = choiceOf(index))
            limitMarks_.push_back(LimitMark{&c->require("limit_txt"), &c->require("pays_txt"), choice->isSuit()});
    }
    colour_cover_txt = &view->require("colour_cover_txt");
    suit_cover_txt = &view->require("suit_cover_txt");
    // Enter does what a click does; the colours on top, the suits, then collect.
    focus_ = std::make_unique<KeyFocus>(*view, holder.keyFocusInUse());
    const char* const rings[] = {"GambleColourRing", "GambleColourRing", "GambleSuitRing", "GambleSuitRing",
                                 "GambleSuitRing",   "GambleSuitRing",   "GambleCollectRing"};
    const int rows[] = {0, 0, 1, 1, 1, 1, 2};
    for (int k = 0; k < 7; ++k) {
        KeyFocus::Target t;
        t.clip = [c = controls[k]] { return c; };
        t.ringClass = rings[k];
        t.row = rows[k];
        t.live = [this] { return gameStatus_ == kWaiting; };
        focus_->add(std::move(t));
    }
    if (fromPage == mainPage) {
        showAllIn();
    } else {
        showGamble();
    }
}

GambleBonus::~GambleBonus() = default;

void GambleBonus::setGameStatus(int status) {
    gameStatus_ = status;
    holder.inputInterface().setCtrlBtnsEnabled(status == kWaiting ? waitingMask : ControlMask::allOff());
    for (Clip* c : controls) c->handCursor = status == kWaiting;
    if (focus_) focus_->refresh();
}

// The stake is already part of the credits, so it is taken off for display: 500 whole credits with
// a win of 120 show 380.
void GambleBonus::showCredits() { balance_txt->setText(std::to_string(holder.terminal().wholeCredits() - win)); }

void GambleBonus::ctrlInputListener(int index) {
    if (gameStatus_ != kWaiting) return;
    InputInterface& bank = holder.inputInterface();
    bank.setCtrlBlocking("click", true);
    if (index == kCollect) {
        takeGambleWin();
    } else if (const auto choice = choiceOf(index)) {
        select(*choice);
    }
    bank.setCtrlBlocking("click", false);
}

std::optional<gamble::Choice> GambleBonus::choiceOf(int index) {
    switch (index) {
        case kRed: return gamble::Choice{gamble::Red, gamble::kNone};
        case kBlack: return gamble::Choice{gamble::Black, gamble::kNone};
        case kDiamonds: return gamble::Choice{gamble::kNone, gamble::Diamonds};
        case kHearts: return gamble::Choice{gamble::kNone, gamble::Hearts};
        case kClubs: return gamble::Choice{gamble::kNone, gamble::Clubs};
        case kSpades: return gamble::Choice{gamble::kNone, gamble::Spades};
        default: return std::nullopt;
    }
}

void GambleBonus::showAmounts(std::int64_t amount) {
    gamble_amount_txt->setText(std::to_string(amount));
    double_win_txt->setText(std::to_string(amount * 2));
    quadruple_win_txt->setText(std::to_string(amount * 4));
}

void GambleBonus::clearAmounts() {
    for (Clip* t : {gamble_amount_txt, double_win_txt, quadruple_win_txt}) t->setText("");
    showBankLimit(false);
}

// The limits follow the pool, which settle changes, so they are worked out anew on each call. With
// a pool of 900 and denomination 1 a colour is covered to 900 and a suit to 300; a win of 400 then
// marks the suits and leaves the colours. A win equal to the limit stays unmarked, matching the
// test in gamble::play.
void GambleBonus::showBankLimit(bool shown) {
    const Terminal& account = holder.terminal();
    const std::int64_t colour = gamble::coveredStake(account.maxWin, account.denomination, false);
    const std::int64_t suit = gamble::coveredStake(account.maxWin, account.denomination, true);
    colour_cover_txt->setText(shown ? "BANK COVERS " + std::to_string(colour) + " ON A COLOUR" : "");
    suit_cover_txt->setText(shown ? "BANK COVERS " + std::to_string(suit) + " ON A SUIT" : "");
    // A choice over the limit is still taken; the mark only tells the player
    // that it cannot win.
    for (const LimitMark& m : limitMarks_) {
        const bool over = shown && win > (m.suit ? suit : colour);
        m.limit->setVisible(over);
        m.pays->setVisible(!over);
    }
}

void GambleBonus::hideMarkers() {
    for (Clip* m : select_colour) m->setVisible(false);
    for (Clip* m : select_suit) m->setVisible(false);
}

void GambleBonus::showGambleIcons() {
    for (std::size_t i = 0; i < game.gambleIcons.size() && i < 4; ++i) card_icons[i]->gotoAndStop(game.gambleIcons[i] + 1);
}

void GambleBonus::showGamble() {
    setGameStatus(kBusy);
    SoundManager::removeAllSounds();
    card_mc->setVisible(true);
    card_mc->gotoAndStop(kCardBackFrame);
    hideMarkers();
    showAmounts(win);
    showBankLimit(true);
    showGambleIcons();
    SoundManager::initBackgroundSound("SoundDrumroll");
    setGameStatus(kWaiting);
}

void GambleBonus::showAllIn() {
    setGameStatus(kBusy);
    card_mc->setVisible(true);
    card_mc->gotoAndStop(kCardBackFrame);
    hideMarkers();
    clearAmounts();
    showGambleIcons();
    holder.inputInterface().setCtrlBlocking("GambleBonusShowAllIn", true);
    // An empty credits callback keeps a refresh from overwriting the running balance text;
    // allInTick puts the real one back.
    installs().showCredits([] {});
    takeWin.start(win);
    timers().addInterval("GambleBonusShowAllIn", TakeCountUp::kTickMs, [this] { allInTick(); });
}

// Each tick draws the current figures before advancing, so the count starts at 0 and the closing
// steps run one tick after the last advance. A win of 0 is finished at the first tick.
void GambleBonus::allInTick() {
    if (!takeWin.finished()) {
        const std::int64_t collected = takeWin.takeWinCollected;
        balance_txt->setText(std::to_string(holder.terminal().wholeCredits() - collected));
        showAmounts(collected);
        takeWin.advance();
        return;
    }
    timers().removeInterval("GambleBonusShowAllIn");
    holder.inputInterface().setCtrlBlocking("GambleBonusShowAllIn", false);
    SoundManager::removeAllSounds();
    // The real callback goes back before the refresh, or the balance would keep its last counted
    // figure.
    installs().showCredits([this] { showCredits(); });
    holder.showCredits();
    showAmounts(win);
    showBankLimit(true);
    SoundManager::initBackgroundSound("SoundDrumroll");
    setGameStatus(kWaiting);
}

// Settles and records the gamble at once; the timeout that follows just leaves the card on show.
// When the account takes no stakes, it returns with the status still kWaiting.
void GambleBonus::select(gamble::Choice choice) {
    if (!holder.terminal().takesStakes()) return;
    setGameStatus(kBusy);
    holder.inputInterface().setCtrlBlocking("GambleBonusSelectCard", true);
    SoundManager::removeAllSounds();
    card_mc->setVisible(false);
    hideMarkers();
    (choice.isSuit() ? select_suit[choice.suit] : select_colour[choice.colour])->setVisible(true);

    Terminal& account = holder.terminal();
    const gamble::Outcome outcome =
        gamble::play(win, account.denomination, account.maxWin, account.percentage, choice, drawRange);
    // Frame 1 is the back, so suits 0 to 3 sit on frames 2 to 5; hearts, 1, shows frame 3.
    card_mc->gotoAndStop(outcome.card + 2);
    card_mc->setVisible(true);
    {
        SaveHold hold(account);
        // Read before settle, which changes the credits and whose result replaces win; the history
        // entry needs both old values.
        const std::int64_t before = account.credits(), stake = win;
        // The returned stake is used rather than outcome.newWin, because a balance near its
        // ceiling may take less than the full gain. Below it, a won colour turns 50 into 100 and a
        // won suit into 200.
        win = gamble::settle(account, win, choice, outcome, fromPage == mainPage);
        recordBalanceMove(account, HistoryKind::gamble, before,
                          {{"from", std::string(fromPage == mainPage ? "all in" : "card prize")},
                           {"stake", stake},
                           {"choice", gamble::choiceName(choice)},
                           {"card", std::string(gamble::suitName(outcome.card))},
                           {"won", outcome.won},
                           {"stake_after", win}});
    }

    showCredits();
    showAmounts(win);
    // The oldest suit drops off the end and the new one goes in front, so the list keeps its
    // length: 2, 0, 3, 1 with spades becomes 3, 2, 0, 3.
    game.gambleIcons.pop_back();
    game.gambleIcons.insert(game.gambleIcons.begin(), outcome.card);
    showGambleIcons();
    if (outcome.won) SoundManager::initSimpleSound("SoundGambleWin1");
    timers().addTimeout("GableBonusContinueGamble", waitContinueGambleTimeout,
                                        [this] { continueGamble(); });
}

// A lost gamble has left win at 0 and closes the page; otherwise the whole new stake is offered
// again.
void GambleBonus::continueGamble() {
    holder.inputInterface().setCtrlBlocking("GambleBonusSelectCard", false);
    if (win == 0) {
        closeGamble();
    } else {
        showGamble();
    }
}

// Pays nothing, since settle has already put the winnings in the credits; it animates the stake
// back into the shown balance. takeWinTick ends the count and releases the block.
void GambleBonus::takeGambleWin() {
    setGameStatus(kBusy);
    holder.inputInterface().setCtrlBlocking("GambleBonusTakeWin", true);
    SoundManager::removeAllSounds();
    installs().showCredits([] {});
    takeWin.start(win);
    timers().addInterval("GambleBonusTakeWin", TakeCountUp::kTickMs, [this] { takeWinTick(); });
}

void GambleBonus::takeWinTick() {
    if (!takeWin.finished()) {
        const std::int64_t paid = takeWin.takeWinPaid, collected = takeWin.takeWinCollected;
        // With 500 whole credits and 120 paid, a first step of ceil(120 / 9) = 14 gives 394 in the
        // balance and 106 left in the stake.
        balance_txt->setText(std::to_string(holder.terminal().wholeCredits() - paid + collected));
        gamble_amount_txt->setText(std::to_string(paid - collected));
        takeWin.advance();
        return;
    }
    // Cleared before the refresh, because showCredits subtracts win and would still show the
    // balance short.
    win = 0;
    installs().showCredits([this] { showCredits(); });
    holder.showCredits();
    gamble_amount_txt->setText("0");
    SoundManager::removeAllSounds();
    timers().removeInterval("GambleBonusTakeWin");
    holder.inputInterface().setCtrlBlocking("GambleBonusTakeWin", false);
    timers().addTimeout("GableBonusClose", waitCloseGambleTimeout, [this] { closeGamble(); });
}

void GambleBonus::closeGamble() {
    switch (fromPage) {
        case gamePage: holder.initGame(fromGame); break;
        case cardsBonusPage: holder.initCardsBonus(); break;
        default: holder.initGameSelector(); break;
    }
}

void registerGambleBonusPage() {
    PageRegistry::define("GambleBonus", [](GameClient& holder, const PageArgs& args) {
        return std::make_unique<GambleBonus>(holder, args.win, args.fromPage, args.fromGame);
    });
}

}  // namespace vs
