#pragma once
// The card-pick bonus page: sixteen face-down cards dealt for a ticket, one
// picked and paid into the account at once, then collected (a count-up) or
// doubled on the gamble page. From the keyboard the arrows move a highlight
// over the tickets, the cards or the win message's buttons, whichever answer
// at the moment, Enter or Space picks, and Escape goes back to the lobby.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/KeyFocus.h"
#include "client/Page.h"
#include "lobby/CardsBonusCard.h"
#include "client/TakeCountUp.h"

namespace vs {

class GameClient;
class CardsBonusProperties;

class CardsBonus : public Page {
public:
    static constexpr std::int64_t showCardInterval = 125;
    static constexpr std::int64_t showOtherCardsTimeout = 500;
    static constexpr std::int64_t showWinTimeout = 2000;
    static constexpr std::int64_t hideMessageTimeout = 500;

    explicit CardsBonus(GameClient& holder);
    ~CardsBonus() override;

    void showCredits();
    void onTick();
    void ctrlInputListener(int index);
    void initTicket(int ticket);
    void selectCard(int position);
    void closeWinMessage();
    void hideWinMessage();

    int gameStatus() const { return gameStatus_; }
    void setGameStatus(int status);

    bool onKey(const KeyEvent& e) override;
    const KeyFocus& keyFocus() const { return *focus_; }

    GameClient& holder;
    CardsBonusProperties& game;
    int currentTicketIndex = 0;
    std::vector<int> currentCardsWins;   // value index by grid position
    std::vector<std::unique_ptr<CardsBonusCard>> cards;
    int currentShowCardIndex = 0;
    int selectedCardIndex = -1;
    std::int64_t currentWin = 0;         // whole credits credited and not yet collected
    std::optional<std::int64_t> freeTicketTime;  // -1 no server time, 0 ready, > 0 seconds left
    TakeCountUp takeWin;

private:
    void setFreeTicketTime(std::int64_t value);
    void showCard();
    void showOtherCards();
    void showWin();
    void takeWinTick();
    void showBackgrounds(int frame);
    void removeCards();
    void initKeyFocus();

    int gameStatus_ = 0;
    std::string winText_;
    Clip* balance_txt = nullptr;
    Clip* free_btn_mc = nullptr;
    Clip* bronze_btn_mc = nullptr;
    Clip* silver_btn_mc = nullptr;
    Clip* gold_btn_mc = nullptr;
    Clip* free_lbl_mc = nullptr;
    Clip* bronze_lbl_mc = nullptr;
    Clip* silver_lbl_mc = nullptr;
    Clip* gold_lbl_mc = nullptr;
    Clip* multipliers_mc = nullptr;
    Clip* multipliers_background_mc = nullptr;
    Clip* cards_background_mc = nullptr;
    Clip* cards_layer_mc = nullptr;
    Clip* back_btn_mc = nullptr;
    Clip* message_mc = nullptr;
    Clip* prompt_mc = nullptr;
    Clip* hint_txt = nullptr;
    Clip* win_txt = nullptr;
    Clip* close_mc = nullptr;
    Clip* double_mc = nullptr;
    std::unique_ptr<KeyFocus> focus_;
};

void registerCardsBonusPage();

}  // namespace vs
