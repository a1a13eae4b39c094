// The info page of the last rounds: the newest ten of this game, each with
// its time, bet, win and its screen drawn small with the winning places
// marked. A click on one shows its screen full size on the reels until the
// next press; the round record and what the reels will land on next stay as
// they were.

#include "account/Terminal.h"
#include "client/BalanceHistory.h"
#include "client/GameClient.h"
#include "client/InputInterface.h"
#include "client/KeyFocus.h"
#include "platform/display/ClipRegistry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

namespace {

// The two bytes are the UTF-8 form of the middle dot, so each joined part stands apart as "a  ·
// b".
const std::string kDot = "  \xc2\xb7  ";

// A stored screen that this game can draw: one symbol per place, each known.
bool drawable(const std::vector<int>& screen, int positions, int symbols) {
    // The size is tested first; callers that pass this check may then index the screen by any
    // place below positions. The symbol test matters because a symbol picks a clip frame as s + 1.
    if (static_cast<int>(screen.size()) != positions) return false;
    for (int s : screen)
        if (s < 0 || s >= symbols) return false;
    return true;
}

std::string betText(const HistoryEntry& e) {
    // One factor is widened before the product, so a large bet cannot overflow int. A bet of 5 on
    // 20 lines reads "BET 100  (20 x 5)".
    return "BET " + std::to_string(static_cast<std::int64_t>(e.betPerLine) * e.lines) + "  (" +
           std::to_string(e.lines) + " x " + std::to_string(e.betPerLine) + ")";
}

// Joins the parts that apply, with the dot before each but the first, and gives an empty string
// for a finished round with neither free games nor double-up. Only the last double-up decides the
// word: two of them, the second won, after 10 free games read "10 FREE GAMES  ·  DOUBLE-UP 2 WON".
std::string infoText(const HistoryEntry& e) {
    std::string s;
    auto add = [&s](const std::string& part) { s += (s.empty() ? "" : kDot) + part; };
    if (e.freeGamesPlayed > 0) add(std::to_string(e.freeGamesPlayed) + " FREE GAMES");
    if (!e.gambles.empty())
        add("DOUBLE-UP " + std::to_string(e.gambles.size()) + (e.gambles.back().won ? " WON" : " LOST"));
    if (!e.finished) add("INTERRUPTED");
    return s;
}

}  // namespace

void SlotGamePage::initLastGamesPage(Clip& page) {
    const auto& rounds = terminal().history.recent(gameKey());
    // The rounds stand in two columns of five; Enter or Space recalls the one
    // under the ring as its click does.
    lastGamesFocus_ = std::make_unique<KeyFocus>(page, holder.keyFocusInUse());
    // Asked at the moment of a press, not while the page is filled. The click and the ring share
    // it, so both go dead together when the status changes or the bank blocks its controls.
    auto recallable = [this] { return gameStatus_ == GameStatus::infoPage && !bank().isCtrlBlocked(); };
    const GameTables& t = tables();
    page.require("empty_txt").setText(rounds.empty() ? "NO GAMES PLAYED YET" : "");
    for (int i = 0; i < AccountHistory::kShownPerGame; ++i) {
        Clip& entry = page.require("game_" + std::to_string(i));
        // Entries beyond the stored rounds are hidden and skipped before rounds is indexed, and
        // they get neither click nor ring target.
        if (i >= static_cast<int>(rounds.size())) {
            entry.setVisible(false);
            continue;
        }
        const HistoryEntry& e = rounds[static_cast<std::size_t>(i)];
        entry.require("number_txt").setText(std::to_string(i + 1));
        entry.require("time_txt").setText(historyTimeText(e.time));
        entry.require("clock_txt").setText(e.serverTime ? "SERVER TIME" : "LOCAL TIME");
        entry.require("bet_txt").setText(betText(e));
        entry.require("win_txt").setText(e.win > 0 ? "WIN " + std::to_string(e.win) : "NO WIN");
        entry.require("info_txt").setText(infoText(e));

        Clip& screen = entry.require("screen_mc");
        // A round whose screen does not fit this game's reels or symbols keeps its texts but gets
        // no small picture; showRecalledRound() turns it down by the same test.
        if (drawable(e.spin.screen, rules_.positions(), t.symbolCount())) {
            const double cellW = screen.width() / t.reels, cellH = screen.height() / kRows;
            // Flags by place: a place listed twice gets one mark, and one outside the screen is
            // dropped.
            std::vector<bool> marked(static_cast<std::size_t>(rules_.positions()), false);
            for (int p : e.spin.marked)
                if (p >= 0 && p < rules_.positions()) marked[static_cast<std::size_t>(p)] = true;
            for (int p = 0; p < rules_.positions(); ++p) {
                // Places run down each reel before going on to the next one. With three rows,
                // place 7 is reel 2, row 1.
                const int reel = p / kRows, row = p % kRows, s = e.spin.screen[static_cast<std::size_t>(p)];
                // The mark is added before its symbol so that it lies behind it.
                if (marked[static_cast<std::size_t>(p)]) {
                    Clip::Ptr mark = ClipRegistry::make("SlotLastGamesMark");
                    mark->setWidth(cellW);
                    mark->setHeight(cellH);
                    mark->setPosition(cellW * reel, cellH * row);
                    screen.addChild(mark);
                }
                Clip::Ptr symbol = ClipRegistry::make(t.slotClass());
                // Symbols count from 0 and frames from 1. The rest picture comes second because it
                // may replace that frame with a labelled one.
                symbol->gotoAndStop(s + 1);
                showRestPicture(*symbol, s, reel);
                // The scale is relative to the full-size slot: a cell 40 wide for a slot 160 wide
                // gives 0.25.
                symbol->setScaleX(cellW / t.slotWidth);
                symbol->setScaleY(cellH / t.slotHeight);
                symbol->setPosition(cellW * reel, cellH * row);
                symbol->mouseEnabled = false;
                screen.addChild(symbol);
            }
        }
        entry.handCursor = true;
        // Keeps the index rather than the entry, so showRecalledRound() looks the round up afresh
        // and checks it again.
        entry.onClick = [this, i, recallable] {
            if (recallable()) showRecalledRound(i);
        };
        KeyFocus::Target target;
        // The capture refers to the clip inside the page, not to a loop variable, so it holds for
        // as long as that clip lives.
        target.clip = [&entry] { return &entry; };
        target.ringClass = "SlotLastGamesRing";
        // Entries 0 and 5 share row 0, 4 and 9 share row 4, one from each column.
        target.row = i % 5;
        target.live = recallable;
        lastGamesFocus_->add(std::move(target));
    }
}

// Both checks come before anything is changed, so a refused round leaves the info page as it was.
// What endRecall() needs is saved first, then the game is uncovered and dressed with the old
// screen.
void SlotGamePage::showRecalledRound(int index) {
    const auto& rounds = terminal().history.recent(gameKey());
    if (index < 0 || index >= static_cast<int>(rounds.size())) return;
    const HistoryEntry& e = rounds[static_cast<std::size_t>(index)];
    if (!drawable(e.spin.screen, rules_.positions(), tables().symbolCount())) return;
    recallMessageFrame_ = message_mc_->currentFrame();
    // The text is read only on the frame that shows it; other messages are restored by their frame
    // alone.
    recallMessageText_ = recallMessageFrame_ == frameOf(SlotMessage::text) ? message_mc_->require("message_txt").text() : "";
    pay_table_layer_mc_->setVisible(false);
    coverGameScreen(false);
    // Running pulses must end before the pictures are swapped, or they would go on over the
    // recalled screen.
    stopWinAnimations();
    showScreenOnReels(e.spin.screen);
    WinList marks;
    for (int p : e.spin.marked)
        if (p >= 0 && p < rules_.positions()) marks.labels[static_cast<std::size_t>(p)] = 1;
    // Goes past the startWinAnimations() hook, so a game's override of it does not run for a
    // recalled round.
    playWinAnimations(marks);
    const std::string info = infoText(e);
    showMessageText("GAME " + std::to_string(index + 1) + kDot + historyTimeText(e.time) + kDot +
                    (e.win > 0 ? "WIN " + std::to_string(e.win) : "NO WIN") + (info.empty() ? "" : kDot + info));
    // From here the next control press that arrives leads to endRecall(), whichever control it is.
    setGameStatus(GameStatus::recall);
}

// Undoes showRecalledRound(). The real screen comes back from slots_, which the recall only
// bypassed and did not write.
void SlotGamePage::endRecall() {
    stopWinAnimations();
    showScreenOnReels(slots_);
    // The frame goes first, because the saved text belongs to the field on that frame.
    message_mc_->gotoAndStop(recallMessageFrame_);
    if (recallMessageFrame_ == frameOf(SlotMessage::text)) setMessageText(recallMessageText_);
    pay_table_layer_mc_->setVisible(true);
    coverGameScreen(true);
    setGameStatus(GameStatus::infoPage);
}

// Changes only the clips' pictures, not slots_ or strip_. The screen must hold kRows symbols for
// each reel, in the same reel-by-reel order as slots_.
void SlotGamePage::showScreenOnReels(const std::vector<int>& screen) {
    const GameTables& t = tables();
    // Clips are stored reel by reel: with 20 clips on 5 reels there are 4 to a reel, and clip 13
    // belongs to reel 3.
    const std::size_t perReel = slotsMc_.size() / static_cast<std::size_t>(t.reels);
    for (std::size_t i = 0; i < slotsMc_.size(); ++i) {
        Clip& clip = *slotsMc_[i];
        const int reel = static_cast<int>(i / perReel);
        // The clips that stand in the window's rows; the one above it stays.
        for (int row = 0; row < kRows; ++row) {
            // The row is read from where the clip stands, not from its index. The comparison is
            // exact, so the reels must be at rest; a clip between two rows would be left out.
            if (clip.y() != static_cast<double>(row * t.slotHeight)) continue;
            const int s = screen[static_cast<std::size_t>(reel * kRows + row)];
            clip.gotoAndStop(s + 1);
            showRestPicture(clip, s, reel);
        }
    }
}

}  // namespace vs
