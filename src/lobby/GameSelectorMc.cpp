/*
 * Runs the lobby page: it builds six tiles at a time, keeps one highlighted, shows the balance and
 * the ticket countdown, and turns control indices into actions. Buttons and most keys go through
 * the holder's InputInterface and come back in ctrlInputListener, so its mask and blocking apply
 * to them; a click on a tile and the quit panel go straight to the holder. currentPage and
 * currentSelect are the shared state, and initCurrentSelect derives the highlight and currentGame
 * from them, so it must run after either changes.
 */
#include "lobby/GameSelectorMc.h"

#include <algorithm>

#include "client/Common.h"
#include "client/GameCatalog.h"
#include "client/GameClient.h"
#include "client/PageInstalls.h"
#include "client/SyncTimer.h"
#include "lobby/FreeTicket.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

// Both tables are indexed by slot in initGamesPage and need gamesPerPage entries: three columns
// 210 apart in two rows 95 apart.
const std::vector<double> GameSelectorMc::coordsX{7, 217, 427, 7, 217, 427};
const std::vector<double> GameSelectorMc::coordsY{225, 225, 225, 320, 320, 320};
// The ones stand at indices 1 to 7, the same indices ctrlInputListener handles.
const ControlMask GameSelectorMc::mask{0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

namespace {
constexpr int kBonusReady = 1;
constexpr int kBonusWaiting = 2;
constexpr int kBonusCountdown = 3;
constexpr const char* kBalanceKept = "YOUR BALANCE IS KEPT FOR NEXT TIME";
constexpr const char* kBalanceNotStored = "THE LATEST BALANCE IS NOT STORED";
constexpr int kBonusNoClock = 4;
}  // namespace

GameSelectorMc::GameSelectorMc(GameClient& holder, int fromGame)
    : Page(holder), holder(holder), gamesRating(GameCatalog::ids()) {
    view = ClipRegistry::make("GameSelectorMc");
    balance_txt = &view->require("balance_txt");
    currency_txt = &view->require("currency_txt");
    bonus_btn_mc = &view->require("bonus_btn_mc");
    // The countdown field is only written once a ticket is counting down; a
    // drawing without it must fail here, not at the first countdown.
    bonus_btn_mc->require("time_txt");
    button_bonus_mc = &view->require("button_bonus_mc");
    allin_mc = &view->require("allin_mc");
    button_left_mc = &view->require("button_left_mc");
    button_right_mc = &view->require("button_right_mc");
    buttons_frame_mc = &view->require("buttons_frame_mc");
    quit_mc = &view->require("quit_mc");
    quit_mc->require("kept_txt");
    quit_mc->require("quit_btn").onClick = [this] { quit(); };
    quit_mc->require("stay_btn").onClick = [this] { showQuitPanel(false); };
    quit_mc->onClick = [] {};
    for (Clip* b : {&quit_mc->require("quit_btn"), &quit_mc->require("stay_btn")}) b->handCursor = true;
    // Sized before the first initGamesPage, which indexes it by slot; the entries stay null when
    // there are no games.
    gameBtns.resize(gamesPerPage);

    int page = 1, slot = 0;
    // tileOf leaves page and slot alone when it fails, so an unknown game opens page 1 at slot 0.
    // Clearing fromGame also keeps initKeyFocus from placing the ring.
    if (!tileOf(fromGame, page, slot)) fromGame = 0;
    initGamesPage(page, true);
    if (slot != currentSelect) {
        currentSelect = slot;
        initCurrentSelect();
    }

    installs().showCredits([this] { showCredits(); });
    holder.showCredits();
    installs().showCurrency([this] { showCurrency(); });
    holder.showCurrency();

    installs().clockTick([this] { onTick(); });
    installs().clockSet([this] { showTicket(freeTicket::peekNow(this->holder.terminal().cardsBonusProperties)); });
    // The clock ticks only once it is set: a try of the time server that
    // fails before then is told here.
    timers().addInterval("LobbyClockWait", 1000, [this] {
        // The frame test makes this act once: onTick moves the button to kBonusNoClock, and later
        // rounds then skip it.
        if (SyncTimer::sharedInstance().unreachable() && bonus_btn_mc->currentFrame() != kBonusNoClock) onTick();
    });
    InputInterface& bank = holder.inputInterface();
    // The handlers outlive this constructor; capturing bank by reference is sound because it
    // refers to the holder's object, not to a local one.
    auto wire = [&bank](Clip* c, int index) {
        c->handCursor = true;
        c->onClick = [&bank, index] { bank.ctrlInput(index); };
    };
    wire(button_bonus_mc, 1);
    wire(allin_mc, 4);
    wire(button_left_mc, 3);
    wire(button_right_mc, 5);
    onTick();

    installs().controlListener([this](int index) { ctrlInputListener(index); });

    bank.setCtrlBtnsEnabled(mask);
    applyAllInVisibility();
    // Comes last because the targets read the tiles and All In's visibility. The earlier
    // applyAllInVisibility calls run while focus_ is still null, hence the test there.
    initKeyFocus(fromGame);
}

// Games at or past gamesNum have only a coming-soon tile and are refused. Index 8 in gamesRating
// gives page 2, slot 2.
bool GameSelectorMc::tileOf(int gameId, int& page, int& slot) const {
    const auto it = std::find(gamesRating.begin(), gamesRating.end(), gameId);
    if (gameId == 0 || it == gamesRating.end() || it - gamesRating.begin() >= holder.gamesNum()) return false;
    const int i = static_cast<int>(it - gamesRating.begin());
    page = i / gamesPerPage + 1;
    slot = i % gamesPerPage;
    return true;
}

void GameSelectorMc::initKeyFocus(int fromGame) {
    focus_ = std::make_unique<KeyFocus>(*view, holder.keyFocusInUse());
    InputInterface& bank = holder.inputInterface();
    auto open = [this] { return !quitPanelShown(); };
    // The tiles first: the ring starts on the highlighted one. Left and right
    // move it as the bank's controls 2 and 6 do, through the gate; Enter opens
    // the highlighted game as control 7 does.
    for (int s = 0; s < gamesPerPage; ++s) {
        KeyFocus::Target t;
        // Looked up on each call, since initGamesPage replaces the tile objects whenever the page
        // turns.
        t.clip = [this, s] { return gameBtns[s] ? gameBtns[s]->view.get() : nullptr; };
        t.ringClass = "LobbyTileRing";
        t.row = 1 + s / 3;
        t.live = [this, s, open] { return open() && gameBtns[s] && !gameBtns[s]->comingSoon; };
        t.pick = [&bank] { bank.ctrlInput(7); };
        t.onFocus = [this, s] { selectSlot(s); };
        tileTargets_.push_back(focus_->add(std::move(t)));
    }
    KeyFocus::Target bonus;
    bonus.clip = [this] { return button_bonus_mc; };
    bonus.ringClass = "LobbyBonusRing";
    bonus.live = open;
    focus_->add(std::move(bonus));
    KeyFocus::Target allIn;
    allIn.clip = [this] { return allin_mc; };
    allIn.ringClass = "LobbyAllInRing";
    allIn.live = [this, open] { return open() && allin_mc->visible(); };
    focus_->add(std::move(allIn));
    focus_->ownMove = [this, &bank](int focused, KeyFocus::Move move) {
        const bool onTile = std::find(tileTargets_.begin(), tileTargets_.end(), focused) != tileTargets_.end();
        if (!onTile || (move != KeyFocus::Move::left && move != KeyFocus::Move::right)) return false;
        bank.ctrlInput(move == KeyFocus::Move::left ? 2 : 6);
        // The ring follows currentSelect after the control has run: right from slot 5 turns the
        // page and lands on slot 0. If the control was refused, currentSelect is unchanged and the
        // ring stays put.
        focus_->focus(tileTargets_[static_cast<std::size_t>(currentSelect)]);
        return true;
    };
    if (fromGame != 0) {
        focus_->focus(tileTargets_[static_cast<std::size_t>(currentSelect)]);
        focus_->firstArrowMoves = true;
    }
    focus_->refresh();
}

// The early return spares a redraw when the ring is put on a tile that is already highlighted, as
// ownMove does after a step.
void GameSelectorMc::selectSlot(int slot) {
    if (slot == currentSelect || !gameBtns[slot]) return;
    currentSelect = slot;
    initCurrentSelect();
}

bool GameSelectorMc::onKey(const KeyEvent& e) {
    const bool escape = e.key == Key::Escape && !e.alt;
    if (quitPanelShown()) {
        const bool enter = e.key == Key::Enter && !e.alt;
        // Under the panel nothing moves or picks.
        if (!escape && !enter) return e.down && (isArrow(e.key) || e.key == Key::Space);
        // Only the first press acts. Repeats and the release are still consumed, so an Escape held
        // after closing the panel does not open it again.
        if (e.down && !e.repeat) {
            if (escape) showQuitPanel(false);
            else quit();
        }
        return true;
    }
    if (escape) {
        if (e.down && !e.repeat) showQuitPanel(true);
        return true;
    }
    return focus_->onKey(e);
}

bool GameSelectorMc::quitPanelShown() const { return quit_mc->visible(); }

void GameSelectorMc::quit() { holder.requestQuit(); }

void GameSelectorMc::showQuitPanel(bool show) {
    // A call that changes nothing must not touch the text, the child order or the blocking.
    if (show == quitPanelShown()) return;
    // While saves fail the balance shown is not kept: the panel says so, and
    // quitting asks once more.
    quit_mc->require("kept_txt").setText(holder.terminal().takesStakes() ? kBalanceKept : kBalanceNotStored);
    quit_mc->setVisible(show);
    // Above the tiles and the highlight; every control of the lobby waits.
    if (show) view->addChild(quit_mc->self());
    holder.inputInterface().setCtrlBlocking("LobbyQuitPanel", show);
    // Must follow setVisible, because the targets' live tests read the panel's visibility.
    focus_->refresh();
}

// The last digit is the tenths, padded with a zero: 5 gives "0.50" and -125 gives "-12.50".
// Without the branch below 10, a single digit would lose its leading zero.
std::string GameSelectorMc::creditsText(long long c) {
    if (c < 0) return std::string("-").append(creditsText(-c));
    if (c < 10) return "0." + std::to_string(c) + "0";
    const std::string digits = std::to_string(c);
    return digits.substr(0, digits.size() - 1) + "." + digits.back() + "0";
}

void GameSelectorMc::showCredits() { balance_txt->setText(creditsText(holder.terminal().credits())); }

void GameSelectorMc::showCurrency() {
    const auto& titles = Common::currenciesTitles;
    const int id = holder.terminal().currencyId;
    // An id outside the title table shows an empty text instead of reading past its end.
    currency_txt->setText(id >= 0 && id < static_cast<int>(titles.size()) ? titles[id] : "");
}

void GameSelectorMc::applyAllInVisibility() {
    allin_mc->setVisible(holder.terminal().credits() > 0);
    // A highlight on All In leaves with it.
    if (focus_) focus_->refresh();
}

// Rechecks All In on every tick as well, so the button follows a balance that has changed since.
// This is the path that may repair and save the ticket stamp.
void GameSelectorMc::onTick() {
    applyAllInVisibility();
    showTicket(freeTicket::updateNow(holder.terminal().cardsBonusProperties));
}

void GameSelectorMc::showTicket(std::int64_t left) {
    if (left == freeTicket::kNoServerTime) {
        bonus_btn_mc->gotoAndStop(SyncTimer::sharedInstance().unreachable() ? kBonusNoClock : kBonusWaiting);
    } else if (left > 0) {
        bonus_btn_mc->gotoAndStop(kBonusCountdown);
        // time_txt is looked up after the frame change and not kept, since a frame change may
        // rebuild the children.
        bonus_btn_mc->require("time_txt").setText(Common::secToString(left));
    } else {
        bonus_btn_mc->gotoAndStop(kBonusReady);
    }
}

// Holds the "click" block while the action runs. No case may return early, or the block would stay
// set. The closing call uses only the local bank, so it reads no member after a case has opened
// another page.
void GameSelectorMc::ctrlInputListener(int index) {
    InputInterface& bank = holder.inputInterface();
    bank.setCtrlBlocking("click", true);
    const bool onePage = gamesPerPage >= holder.gamesNum();
    switch (index) {
        case 1:
            holder.initCardsBonus();
            break;
        case 2:
            prevGame();
            break;
        case 3:
            // With a single page, turning it would only rebuild the same tiles, so the page arrows
            // step by one game instead.
            onePage ? prevGame() : prevPage();
            break;
        case 4: {
            Terminal& account = holder.terminal();
            // All In needs a positive balance and an account that takes stakes. mainPage tells the
            // gamble page it was opened from the lobby.
            if (account.credits() > 0 && account.takesStakes())
                holder.initGambleBonus(static_cast<int>(account.wholeCredits()), mainPage);
            break;
        }
        case 5:
            onePage ? nextGame() : nextPage();
            break;
        case 6:
            nextGame();
            break;
        case 7: {
            const auto& ids = holder.gamesIds();
            // currentGame is 0 when no game is selected, so the id is checked against the holder's
            // list before opening.
            if (std::find(ids.begin(), ids.end(), currentGame) != ids.end()) holder.initGame(currentGame);
            break;
        }
        default:
            break;
    }
    bank.setCtrlBlocking("click", false);
}

// Rounds up: 13 games give (13 + 5) / 6 = 3 pages, and no games give 0.
int GameSelectorMc::pagesCount() const { return (holder.gamesNum() + gamesPerPage - 1) / gamesPerPage; }

// Rebuilds all six slots of a page, counted from 1. selectFirst false leaves the highlight on the
// last playable slot, for arriving backwards: with 8 games, page 2 has games in slots 0 and 1 and
// selects 1. With no games it returns before building a tile, which is why other methods test
// gameBtns for null.
void GameSelectorMc::initGamesPage(int page, bool selectFirst) {
    currentSelect = 0;
    const int gamesNum = holder.gamesNum();
    if (gamesNum < 1) return;
    for (int s = 0; s < gamesPerPage; ++s) {
        // The old view has to leave the frame before the assignment below destroys its button.
        if (gameBtns[s]) buttons_frame_mc->removeChild(gameBtns[s]->view.get());
        const int i = (page - 1) * gamesPerPage + s;
        const int id = i < static_cast<int>(gamesRating.size()) ? gamesRating[i] : 0;
        const bool comingSoon = i > gamesNum - 1;
        gameBtns[s] = std::make_unique<GameSelectorBtn>(holder, id, 1, comingSoon);
        gameBtns[s]->view->setName("game_btn_" + std::to_string(s));
        buttons_frame_mc->addChildAt(gameBtns[s]->view, s);
        gameBtns[s]->view->setPosition(coordsX[s], coordsY[s] + coordsDY);
        if (!comingSoon && !selectFirst) currentSelect = s;
    }
    currentPage = page;
    initCurrentSelect();
}

// Returns every tile to plain before highlighting one, so two never stay lit. currentGame becomes
// 0 when the slot has no id.
void GameSelectorMc::initCurrentSelect() {
    for (auto& btn : gameBtns)
        if (btn) btn->showFrame(1);
    if (gameBtns[currentSelect]) gameBtns[currentSelect]->showFrame(2);
    const int i = (currentPage - 1) * gamesPerPage + currentSelect;
    currentGame = holder.gamesNum() == 0 || i >= static_cast<int>(gamesRating.size()) ? 0 : gamesRating[i];
}

void GameSelectorMc::nextGame() {
    const int next = currentSelect + 1;
    // Coming-soon tiles follow the real ones, so the first one met ends the page just as slot 5
    // does.
    if (next >= gamesPerPage || !gameBtns[next] || gameBtns[next]->comingSoon) {
        nextPage();
    } else {
        currentSelect = next;
        initCurrentSelect();
    }
}

void GameSelectorMc::prevGame() {
    if (currentSelect == 0) {
        // Lands on the last playable tile of the previous page, mirroring nextGame.
        prevPage();
    } else {
        currentSelect -= 1;
        initCurrentSelect();
    }
}

void GameSelectorMc::nextPage() {
    if (holder.gamesNum() <= 0) return;
    // Wraps from the last page to the first; prevPage wraps the other way.
    initGamesPage(currentPage == pagesCount() ? 1 : currentPage + 1, true);
}

void GameSelectorMc::prevPage() {
    if (holder.gamesNum() <= 0) return;
    initGamesPage(currentPage == 1 ? pagesCount() : currentPage - 1, false);
}

void registerLobbyPages() {
    PageRegistry::define("GameSelectorMc",
                         [](GameClient& holder, const PageArgs& args) {
                             return std::make_unique<GameSelectorMc>(holder, args.fromGame);
                         });
}

}  // namespace vs
