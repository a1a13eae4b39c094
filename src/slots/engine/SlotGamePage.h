#pragma once
// The page of a slot game, written once for every game: it steps the round
// (SlotRound) on its timers and shows what it says. Controls and auto play
// (SlotGameRound, SlotGameBets), reels and win presentation
// (SlotGameReels, SlotGamePresentation), the double-up (SlotGameGamble), free
// games (SlotGameFreeGames), the info pages (SlotGameInfo) and the big-win
// moment over a win that waits (BigWinOverlay). A game is this
// page with its own table set and rules, plus the few hooks below that a game
// whose rules depart overrides.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/HistoryEntry.h"
#include "client/Page.h"
#include "client/TakeCountUp.h"
#include "platform/display/Clip.h"
#include "slots/engine/BigWinOverlay.h"
#include "slots/engine/GameProperties.h"
#include "slots/engine/GameRules.h"
#include "slots/engine/RandomContext.h"
#include "slots/engine/SlotGameStatus.h"
#include "slots/engine/SlotRound.h"
#include "slots/engine/WinList.h"

namespace vs {

class KeyFocus;

// The frame label "f<n>" of a clip's numbered animation ("f1": a win).
std::string frameLabel(int n);

class GameClient;
class InputInterface;
class IntervalsHolder;
class Terminal;

class SlotGamePage : public Page {
public:
    SlotGamePage(GameClient& holder, const GameRules& rules, GameProperties& record);
    ~SlotGamePage() override;

    // Builds the page from the record; called once right after construction so
    // that a game's overrides take part.
    void init();

    // Makes a game page and builds it.
    template <class T, class... Args>
    static std::unique_ptr<Page> create(GameClient& holder, Args&&... args) {
        auto page = std::make_unique<T>(holder, std::forward<Args>(args)...);
        page->init();
        return page;
    }

    // ---- Round flow, controls and auto play.
    GameStatus gameStatus() const { return gameStatus_; }
    void setGameStatus(GameStatus s);
    void ctrlInputListener(int index);
    void setLines(int n);
    // The line count of the game's line button (0 for the first).
    void chooseLines(int button);
    void setBet(int i);
    void setNextBet();
    void setMaxBet();
    void setNextDenomination() {}
    void initBetLines(bool show);
    void startScrolling();
    void takeWin();
    void startAutoPlay();
    void beginAutoPlay();
    void endAutoPlay();

    // Escape: back to the lobby, as control 0 of the idle page, when it is live.
    bool onKey(const KeyEvent& e) override;
    // Auto play ends once the round in flight is over (a round that waits to
    // begin is called off); the round itself plays as it would.
    void onFocusLost() override;

    // ---- Reels and presentation.
    void endScrolling();
    void stopScrolling();
    void showWin();
    void showWinAnimation();
    std::int64_t showWinAction(int index);
    void hideWinAction(int index);
    void takeWinAnimation();

    // ---- Double-up.
    void showGamble();
    void showGambleAnimation();
    void selectCard(int choice);
    void continueGambleResult();
    void takeGambleWin();
    void showGambleIcons();
    // "BANK COVERS" the largest win the pool lets a guess win, and the marks
    // of a win beyond it.
    void showDoubleUpLimit();

    // ---- Free games.
    void showBonusWin();
    void waitBonus();
    void startBonus();
    void endBonus();
    void hideBonus();

    // ---- Info pages.
    void initInfoPage();
    void initNextInfoPage();
    void infoPageAppearanceAnimation();
    virtual void initPayTable(Clip& page);
    // The page of the last rounds (SlotGameLastGames): filled when shown; a
    // click on a round shows it on the reels until the next press.
    void initLastGamesPage(Clip& page);
    void showRecalledRound(int index);
    void endRecall();
    // The info pages in showing order: the game's own, then the last rounds.
    const std::vector<std::string>& infoPages() const;

    // ---- Reality check (SlotGameRealityCheck).
    void continuePlay();

    // Read by tests and tools.
    const GameRules& rules() const { return rules_; }
    GameProperties& game() { return game_; }
    const SlotRound<Terminal>& round() const { return round_; }
    bool autoPlay() const { return autoPlay_; }
    const std::vector<int>& reelWindow() const { return slots_; }
    const std::vector<WinAction>& winActions() const { return winActions_; }
    int scrollTicks() const { return scrollTicks_; }
    // The symbols that passed on each reel, top entry first, in the order they entered.
    const std::array<std::vector<int>, kMaxReels>& reelHistory() const { return reelHistory_; }
    Clip* symbolClip(int reel, int k) const { return slotsMc_[static_cast<std::size_t>(reel * 4 + k)].get(); }
    int infoPageNum() const { return infoPageNum_; }
    const BigWinOverlay& bigWin() const { return *bigWin_; }

protected:
    // ---- Hooks of games whose rules depart.
    // Whether a shown screen announces free games when its presentation closes.
    virtual bool announcesFreeGames(const Screen& screen) const;
    // "LINE PAYS", "SCATTER PAYS" or "FIELD BONUS PAYS".
    virtual std::string winActionTypeText(const WinAction& action) const;
    // Looks up and sets up the game's own placed elements, once, as the page is
    // built (after the common ones, before the reels and the bet lines).
    virtual void initGameElements(Clip& view) {}
    // The mask a status applies. A game without a line choice keeps the line
    // buttons off.
    virtual ControlMask controlMask(GameStatus s) const;
    // The class of the pay-line drawings put on lines_win_mc_, by line frame.
    virtual std::string lineClipClass() const { return "CommonGameLines"; }
    // Pays that the game screen itself shows for the bet (initBetLines runs it).
    virtual void showBetPays() {}
    // The presentation of a won screen begins and its cycle is over.
    virtual void startWinAnimations(const WinList& list) { playWinAnimations(list); }
    // By default the waiting win's symbols pulse one at a time in turn, so
    // that a waiting win costs the drawing of one pulse however many won.
    virtual void endWinAnimations() { startWaitingPulse(); }
    // What a game marks besides its symbols' win pictures (its pays panel, its
    // lamps) for as long as they play: from a won or recalled screen until the
    // symbols come to rest. symbols: the symbol of each winning place.
    virtual void markWin(const std::vector<int>& symbols) {}
    virtual void clearWinMarks() {}
    bool hasLineChoice() const { return tables().selectableLines.size() > 1; }

    // ---- Hooks of games whose free games or presentation look different.
    // Sounds as the reels start and land: by default every cue stops and the
    // reels' loop runs while they turn.
    virtual void startReelSounds();
    // A spin (paid or free) has started, its free game counted, before its result
    // is drawn and the reels move.
    virtual void onSpinStarted() {}
    virtual void stopReelSounds();
    // Moments of a bonus: announced (end of showBonusWin), the press that
    // starts the free games (before the big message goes), the end (before the
    // record's counters are reset, and after the total is shown), and the
    // return to the base game.
    virtual void onBonusAnnounced() {}
    virtual void onFreeGamesStart() {}
    virtual void onBonusEnding() {}
    virtual void onBonusEnded() {}
    virtual void onBonusHidden() {}
    // A single win was shown with the page's texts written; runningWin is the
    // amount win_txt_ shows.
    virtual void onWinActionShown(const WinAction& action, std::int64_t runningWin) {}
    // Schedules what follows a shown action after ms; true when the game did.
    virtual bool scheduleAfterWinAction(const WinAction& action, std::int64_t ms) { return false; }
    // Frame label of a symbol clip's picture at rest and while it wins on a reel;
    // "" keeps frame 1 at rest.
    virtual std::string symbolRestLabel(int symbol, int reel) const { return ""; }
    virtual std::string symbolWinLabel(int symbol, int reel, int label) const { return frameLabel(label); }
    // The free-games count that the reels' fillers are drawn with and a landed
    // screen is presented with.
    int displayFreeGames() const { return rules_.shownFreeGames(game_); }
    // For those hooks: the running presentation and the fields it writes.
    std::int64_t winnerPaidSoFar() const { return winnerPaid_; }
    void addWinnerPaid(std::int64_t amount) { winnerPaid_ += amount; }
    std::int64_t presentedTotalWin() const { return totalWin_; }
    // win_txt_: "WIN " and the amount the presentation has reached, empty at 0.
    void showRunningWin(std::int64_t amount);
    Clip& winActionPaidText() { return *win_action_paid_txt_; }
    Clip& messageClip() { return *message_mc_; }
    Clip& bigBonusMessage() { return *main_bonus_message_mc_; }
    void showMessageText(const std::string& text) { setMessage(SlotMessage::text); setMessageText(text); }
    // Continues the presentation cycle with the next action after ms.
    void continueWinAnimation(std::int64_t ms);

    std::string named(const char* suffix) const { return tables().named(suffix); }
    const GameTables& tables() const { return rules_.tables(); }
    Terminal& terminal();
    InputInterface& bank();
    IntervalsHolder& intervals();
    RandomContext& rng() { return appRandom(); }

    GameClient& holder;
    const GameRules& rules_;
    GameProperties& game_;

private:
    // Construction steps and display callbacks.
    void showCredits();
    void showCurrency();
    void showDenomination();
    void installShowCredits();
    void setTextOf(Clip* field, const std::string& text) { if (field) field->setText(text); }
    void setVisibleOf(Clip* clip, bool visible) { if (clip) clip->setVisible(visible); }
    void showRestPicture(Clip& clip, int symbol, int reel);
    std::int64_t totalBet() const { return round_.totalBet(); }
    bool paidSpinAllowed() const { return round_.paidSpinAllowed(); }
    // A click on the clip sends this control index through the bank.
    void sendsControl(Clip& clip, int index);
    void setMessage(SlotMessage m);
    void setMessageText(const std::string& text);
    void showTakeOrGamble();
    // Idle after a round with a balance: after a double-up, while free games
    // are still counted, or ready for the next bet.
    void showRoundOverMessage();
    void endRoundWithoutWin();
    void endRoundWithWin();
    // The big-win moment over the win that now waits, when it is big enough.
    void showBigWin();
    void finishTake();
    void continueFreeGames();
    bool realityCheckDue() const;
    void scheduleRealityCheck();
    void showRealityCheck();
    // Shows a screen on the reels' visible places, at rest.
    void showScreenOnReels(const std::vector<int>& screen);
    WinList landedWinList() const { return round_.landedWinList(); }
    const std::string& gameKey() const { return history_.gameKey(); }
    // Reels.
    void initSlots();
    void startReels();
    // How far a reel moves at the step that finds it at `counter`.
    double reelStep(int reel, int counter) const;
    // The symbol that enters the reel at its next recycle, drawn now.
    int enteringSymbol(int reel);
    void prepareEntering(int reel, Clip& clip);
    void recycle(int reel, Clip& clip);
    // Tells the display where the next step puts the reel's clips.
    void glideReel(int reel, std::int64_t now);
    void playWinAnimations(const WinList& list);
    void stopWinAnimations();
    // The symbol clips standing on screen place p (0 to positions - 1).
    Clip* placedSymbol(int p) const;
    void playWinAnimationAt(int p, int label);
    void restAt(int p);
    void startWaitingPulse();
    void nextWaitingPulse();
    Clip::Ptr makeLineClip(int lineIndex);
    void removeLineClip(int lineIndex);
    void removeGambleClip();
    void removeInfoPages();
    // An info page that stands over the game covers every drawing of it: they
    // are hidden meanwhile, so that they hold no textures under the page (with
    // the visibility each had, restored when uncovered).
    void coverGameScreen(bool covered);
    Clip::Ptr makeInfoPage(int index);

    // The round's history rides with the account's saves from its bet to its end.
    RoundHistory history_;
    SlotRound<Terminal> round_;
    GameStatus gameStatus_ = GameStatus::busy;
    bool autoPlay_ = false;
    bool tmpAutoPlay_ = false;
    // Auto play plays no further round: the app lost the player's focus.
    bool autoPlayEnding_ = false;
    // Auto play goes on with the next paid spin.
    bool autoPlayContinues();

    // Placed elements.
    Clip* credits_txt_ = nullptr;
    Clip* denomination_txt_ = nullptr;
    Clip* currency_mc_ = nullptr;
    Clip* denomination_btn_ = nullptr;
    Clip* bet_line_txt_ = nullptr;
    Clip* lines_bet_txt_ = nullptr;
    Clip* total_bet_txt_ = nullptr;
    Clip* win_txt_ = nullptr;
    Clip* message_mc_ = nullptr;
    Clip* auto_mc_ = nullptr;
    Clip* lines_win_mc_ = nullptr;
    Clip* lines_bet_mc_ = nullptr;
    Clip* win_action_type_txt_ = nullptr;
    Clip* win_action_paid_txt_ = nullptr;
    Clip* slots_layer_ = nullptr;
    Clip* main_bonus_message_mc_ = nullptr;
    Clip* red_bonus_message_mc_ = nullptr;
    Clip* gamble_layer_mc_ = nullptr;
    Clip* pay_table_layer_mc_ = nullptr;

    std::vector<Clip::Ptr> linesMc_;
    std::vector<Clip::Ptr> betsPerLineMc_;

    TakeCountUp takeCount_;
    std::unique_ptr<BigWinOverlay> bigWin_;

    // Reels: clip c * 4 + k belongs to reel c.
    std::vector<Clip::Ptr> slotsMc_;
    std::vector<int> slots_;  // the three visible places of each reel
    // Per reel, the symbols of its four clips from the top: the hidden one, then rows 0..2.
    std::array<std::array<int, 4>, kMaxReels> strip_{};
    std::array<int, kMaxReels> currentStopScrollingArray_{};
    std::array<int, kMaxReels> currentScrollingReverseArray_{};
    std::array<std::string, kMaxReels> stopScrollingSounds_;
    // Per reel, the symbol already drawn for the clip below the window, which
    // comes back on top at the next step.
    static constexpr int kNoSymbol = -1;
    std::array<int, kMaxReels> entering_{};
    std::array<std::vector<int>, kMaxReels> reelHistory_;
    int scrollTicks_ = 0;

    // Presentation.
    std::vector<WinAction> winActions_;
    // The waiting win's places and labels, and the one that pulses now.
    std::vector<std::pair<int, int>> waitingPulse_;
    std::size_t waitingPulseAt_ = 0;
    int winActionIndex_ = 0;
    bool showWinStarted_ = false;
    bool animationEnded_ = false;
    std::int64_t winnerPaid_ = 0;
    std::int64_t totalWin_ = 0;

    // Double-up.
    Clip::Ptr gambleMc_;
    int gambleResult_ = 0;
    int gambleAnnimationCurrentFrame_ = 0;

    // Info pages.
    mutable std::vector<std::string> infoPages_;
    int infoPageNum_ = 0;
    Clip::Ptr prevInfoPage_;
    std::vector<std::pair<Clip*, bool>> coveredByInfo_;
    Clip::Ptr currentInfoPage_;
    int infoPageAnimationCurrentFrame_ = 0;
    // The round of the last games on the reels, and the message it covers.
    int recallMessageFrame_ = 0;
    // The keyboard's ring over the last rounds while their page shows.
    std::unique_ptr<KeyFocus> lastGamesFocus_;
    std::string recallMessageText_;

    // Reality check.
    Clip::Ptr realityPanel_;
};

}  // namespace vs
