#pragma once
// The Varento game page: the slot page whose bonus symbol lands on reels 1, 3
// and 5, pays nothing and turns wild in free games; a background that changes
// for the bonus and bonus pictures per reel and mode.

#include "slots/engine/GameEntry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

class VarentoGame : public SlotGamePage {
public:
    VarentoGame(GameClient& holder, GameProperties& record);

    // Label of the bonus symbol's picture on reel 0, 2 or 4: at rest or winning,
    // in the base game or in free games.
    static std::string bonusLabel(int reel, bool win, bool freeGames);

protected:
    void initGameElements(Clip& view) override;
    std::string winActionTypeText(const WinAction& action) const override;
    void onWinActionShown(const WinAction& action, std::int64_t runningWin) override;
    void onBonusAnnounced() override;
    void onBonusHidden() override;
    std::string symbolRestLabel(int symbol, int reel) const override;
    std::string symbolWinLabel(int symbol, int reel, int label) const override;
    void onSpinStarted() override;

private:
    // The bonus symbol's pictures follow the mode from spin to spin: the stones
    // of the last free spin keep their look through the total and its take.
    bool freeGamesLook() const { return freeGamesLook_; }
    bool freeGamesLook_ = false;
    Clip* background_mc = nullptr;
};

// Varento in the game catalog.
GameEntry varentoEntry();

}  // namespace vs
