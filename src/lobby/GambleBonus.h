#pragma once
// The gamble page: an amount of whole credits staked on the colour (2x) or the
// suit (4x) of a hidden card, again and again until it is lost or collected.
// Opened by the lobby's All In (the whole balance) and by the card-pick
// bonus's double (the prize just won). From the keyboard the arrows move a
// highlight over the colours, the suits and collect; Enter or Space picks.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/ControlMask.h"
#include "client/KeyFocus.h"
#include "client/Page.h"
#include "client/TakeCountUp.h"
#include "lobby/GambleBonusRules.h"

namespace vs {

class GameClient;
class GambleBonusProperties;

class GambleBonus : public Page {
public:
    static constexpr int mainPage = 0;
    static constexpr int gamePage = 1;
    static constexpr int cardsBonusPage = 2;
    static constexpr std::int64_t waitContinueGambleTimeout = 1000;
    static constexpr std::int64_t waitCloseGambleTimeout = 1000;
    static constexpr int kWaiting = 0;
    static constexpr int kBusy = -1;
    static const ControlMask waitingMask;

    // Control indices of the on-screen choices.
    static constexpr int kRed = 2, kBlack = 6, kDiamonds = 0, kHearts = 1, kClubs = 9, kSpades = 8, kCollect = 7;
    // The choice a control index makes; none for collect and the other indices.
    static std::optional<gamble::Choice> choiceOf(int index);

    GambleBonus(GameClient& holder, int win, int fromPage = mainPage, int fromGame = 0);
    ~GambleBonus() override;

    void showCredits();
    void ctrlInputListener(int index);
    void showGamble();
    void showAllIn();
    void select(gamble::Choice choice);
    void takeGambleWin();
    void closeGamble();
    void showGambleIcons();

    int gameStatus() const { return gameStatus_; }
    void setGameStatus(int status);

    bool onKey(const KeyEvent& e) override { return focus_->onKey(e); }
    const KeyFocus& keyFocus() const { return *focus_; }

    GameClient& holder;
    std::int64_t win;
    const int fromPage;
    const int fromGame;
    GambleBonusProperties& game;
    TakeCountUp takeWin;

private:
    void showAmounts(std::int64_t amount);
    void clearAmounts();
    // The largest stakes the pool covers, and the marks of the choices beyond them.
    void showBankLimit(bool shown);
    void hideMarkers();
    void allInTick();
    void takeWinTick();
    void continueGamble();

    int gameStatus_ = kBusy;
    Clip* balance_txt = nullptr;
    Clip* gamble_amount_txt = nullptr;
    Clip* double_win_txt = nullptr;
    Clip* quadruple_win_txt = nullptr;
    Clip* card_mc = nullptr;
    Clip* card_icons[4] = {};
    Clip* select_colour[2] = {};
    Clip* select_suit[4] = {};
    Clip* controls[7] = {};
    Clip* colour_cover_txt = nullptr;
    Clip* suit_cover_txt = nullptr;
    struct LimitMark {
        Clip* limit;  // "OVER BANK LIMIT"
        Clip* pays;   // what the choice pays, in its place while marked
        bool suit;
    };
    std::vector<LimitMark> limitMarks_;
    std::unique_ptr<KeyFocus> focus_;
};

void registerGambleBonusPage();

}  // namespace vs
