#pragma once
// The page of a slot game, written once for every game: rounds, controls and
// auto play (SlotGameRound, SlotGameBets), reels and win presentation
// (SlotGameReels, SlotGamePresentation), the double-up (SlotGameGamble), free
// games (SlotGameFreeGames) and the info pages (SlotGameInfo). A game is this
// page with its own table set and rules, plus the few hooks below that a game
// whose rules depart overrides.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/Page.h"
#include "platform/display/Clip.h"
#include "slots/engine/GameProperties.h"
#include "slots/engine/GameRules.h"
#include "slots/engine/RandomContext.h"
#include "slots/engine/SlotGameStatus.h"
#include "slots/engine/WinList.h"

namespace vs {

class GameClient;
class InputInterface;
class IntervalsHolder;
class Terminal;

// Sound cues of a game that its tables do not name.
struct SlotGameCues {
    std::string bonusStart;  // free games won ("SoundLMBonusStart")
    std::string bonusEnd;    // the bonus is over
};

class SlotGamePage : public Page {
public:
    SlotGamePage(GameClient& holder, const GameRules& rules, GameProperties& record, SlotGameCues cues);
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
    GameStatus gameStatus() const { return _gameStatus; }
    void setGameStatus(GameStatus s);
    void ctrlInputListener(int index);
    void setLines(int n);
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

    // Read by tests and tools.
    const GameRules& rules() const { return rules_; }
    GameProperties& game() { return game_; }
    bool autoPlay() const { return _autoPlay; }
    const std::vector<int>& reelWindow() const { return slots; }
    const std::vector<WinAction>& winActions() const { return winActions_; }
    int scrollTicks() const { return scrollTicks_; }
    // The symbols that passed on each reel, top entry first, in the order they entered.
    const std::array<std::vector<int>, kMaxReels>& reelHistory() const { return reelHistory_; }
    Clip* symbolClip(int reel, int k) const { return slotsMc[static_cast<std::size_t>(reel * 4 + k)].get(); }
    int infoPageNum() const { return infoPageNum_; }

protected:
    // ---- Hooks of games whose rules depart.
    // Whether a shown screen announces free games when its presentation closes.
    virtual bool announcesFreeGames(const Screen& screen) const;
    // "LINE PAYS" or "SCATTER PAYS".
    virtual std::string winActionTypeText(const WinAction& action) const;

    std::string named(const char* suffix) const { return tables().named(suffix); }
    const GameTables& tables() const { return rules_.tables(); }
    Terminal& terminal();
    InputInterface& bank();
    IntervalsHolder& intervals();
    RandomContext& rng() { return appRandom(); }

    GameClient& holder;
    const GameRules& rules_;
    GameProperties& game_;
    SlotGameCues cues_;

private:
    // Construction steps and display callbacks.
    void showCredits();
    void showCurrency();
    void showDenomination();
    void installShowCredits();
    bool affordable(std::int64_t displayCredits);
    bool totalBetAffordable();
    void setMessage(int frame);
    void setMessageText(const std::string& text);
    void showTakeOrGamble();
    void idleMessageAfterTake();
    void endRoundWithoutWin();
    void endRoundWithWin();
    void finishTake();
    void continueFreeGames();
    // Reels.
    void initSlots();
    void startReels();
    void recycle(int reel, Clip& clip);
    void playWinAnimations(const WinList& list);
    void stopWinAnimations();
    Clip::Ptr makeLineClip(int lineIndex);
    void removeLineClip(int lineIndex);
    void removeGambleClip();
    void removeInfoPages();
    Clip::Ptr makeInfoPage(int index);

    GameStatus _gameStatus = GameStatus::busy;
    bool _autoPlay = false;
    bool tmpAutoPlay = false;

    // Placed elements.
    Clip* credits_txt = nullptr;
    Clip* denomination_txt = nullptr;
    Clip* currency_mc = nullptr;
    Clip* denomination_btn = nullptr;
    Clip* bet_line_txt = nullptr;
    Clip* lines_bet_txt = nullptr;
    Clip* total_bet_txt = nullptr;
    Clip* win_txt = nullptr;
    Clip* message_mc = nullptr;
    Clip* auto_mc = nullptr;
    Clip* lines_win_mc = nullptr;
    Clip* lines_bet_mc = nullptr;
    Clip* win_action_type_txt = nullptr;
    Clip* win_action_paid_txt = nullptr;
    Clip* slots_layer = nullptr;
    Clip* main_bonus_message_mc = nullptr;
    Clip* red_bonus_message_mc = nullptr;
    Clip* gamble_layer_mc = nullptr;
    Clip* pay_table_layer_mc = nullptr;

    std::vector<Clip::Ptr> linesMc;
    std::vector<Clip::Ptr> betsPerLineMc;

    // Take count-up.
    std::int64_t takeWinCollected = 0;
    std::int64_t takeWinPaid = 0;
    bool takeSlow = false;

    // Reels: clip c * 4 + k belongs to reel c.
    std::vector<Clip::Ptr> slotsMc;
    std::vector<int> slots;  // the three visible places of each reel
    // Per reel, the symbols of its four clips from the top: the hidden one, then rows 0..2.
    std::array<std::array<int, 4>, kMaxReels> strip_{};
    std::array<int, kMaxReels> currentStopScrollingArray{};
    std::array<int, kMaxReels> currentScrollingReverseArray{};
    std::array<std::string, kMaxReels> stopScrollingSounds;
    std::array<std::vector<int>, kMaxReels> reelHistory_;
    int scrollTicks_ = 0;

    // Presentation.
    std::vector<WinAction> winActions_;
    int winActionIndex = 0;
    bool showWinStarted = false;
    bool animationEnded = false;
    std::int64_t winnerPaid = 0;
    std::int64_t totalWin = 0;

    // Double-up.
    Clip::Ptr gambleMc;
    int gambleResult = 0;
    int gambleAnnimationCurrentFrame = 0;

    // Info pages.
    int infoPageNum_ = 0;
    Clip::Ptr prevInfoPage;
    Clip::Ptr currentInfoPage;
    int infoPageAnimationCurrentFrame = 0;
};

}  // namespace vs
