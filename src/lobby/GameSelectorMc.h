#pragma once
// The lobby: six game tiles, the balance, the currency, the free-ticket
// countdown of the card bonus and the All-In button. From the keyboard the
// arrows move a highlight over the tiles, the card bonus and All In, Enter or
// Space picks, and Escape asks whether to quit.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ControlMask.h"
#include "client/KeyFocus.h"
#include "client/Page.h"
#include "lobby/GameSelectorBtn.h"

namespace vs {

class GameClient;

class GameSelectorMc : public Page {
public:
    static constexpr int gamesPerPage = 6;
    static const std::vector<double> coordsX;
    static const std::vector<double> coordsY;
    static constexpr double coordsDY = 0;
    static constexpr int mainPage = 0;   // the gamble page's "opened from the lobby"
    static const ControlMask mask;

    // fromGame: the game whose page was just left (0: none), which the
    // highlight stands on.
    explicit GameSelectorMc(GameClient& holder, int fromGame = 0);

    void showCredits();
    void showCurrency();
    void onTick();
    // The bonus button for a free-ticket state of freeTicket.
    void showTicket(std::int64_t left);
    void ctrlInputListener(int index);

    void nextGame();
    void prevGame();
    void nextPage();
    void prevPage();

    bool onKey(const KeyEvent& e) override;
    // The quit confirmation: while it shows, nothing under it answers.
    void showQuitPanel(bool show);
    bool quitPanelShown() const;
    const KeyFocus& keyFocus() const { return *focus_; }

    // The balance text of c tenths of a currency unit: 12345 -> "1234.50".
    static std::string creditsText(long long c);

    GameClient& holder;
    // Game ids in tile order (slot 0 of page 1 first), as the catalog lists them.
    const std::vector<int> gamesRating;
    int currentPage = 1;
    int currentSelect = 0;
    int currentGame = 0;
    std::vector<std::unique_ptr<GameSelectorBtn>> gameBtns;  // by slot

private:
    void initGamesPage(int page, bool selectFirst);
    void initCurrentSelect();
    int pagesCount() const;
    void applyAllInVisibility();
    void initKeyFocus(int fromGame);
    // The page and slot of a game's tile; false when no tile shows it.
    bool tileOf(int gameId, int& page, int& slot) const;
    void quit();
    // The tile of a slot takes the highlight.
    void selectSlot(int slot);

    Clip* balance_txt = nullptr;
    Clip* currency_txt = nullptr;
    Clip* bonus_btn_mc = nullptr;
    Clip* button_bonus_mc = nullptr;
    Clip* allin_mc = nullptr;
    Clip* button_left_mc = nullptr;
    Clip* button_right_mc = nullptr;
    Clip* buttons_frame_mc = nullptr;
    Clip* quit_mc = nullptr;
    std::unique_ptr<KeyFocus> focus_;
    std::vector<int> tileTargets_;  // the key focus's target of each slot
};

void registerLobbyPages();

}  // namespace vs
