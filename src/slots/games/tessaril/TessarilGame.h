#pragma once
// The Tessaril game page: the bonus-wild page whose free-games multiplier
// grows with every award inside the bonus. Each line of a free spin is shown
// at its plain amount first; a multiplier animation then turns it into the
// multiplied one. A panel shows the multiplier while the bonus runs.

#include <cstdint>

#include "slots/engine/GameEntry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

class TessarilProperties;

class TessarilGame : public SlotGamePage {
public:
    TessarilGame(GameClient& holder, GameProperties& record);

    // The multiplier as the presentation shows it: 1 outside a bonus.
    int currentBonusMulti() const { return currentBonusMulti_; }
    // Starts the multiplier animation of the line just shown.
    void showBonusMulti();
    // The animation clip's per-frame callback.
    void bonusAnimationOnEnterFrame();

    // "10 free games played" and the like.
    static std::string freeGamesPlayedText(int total);

protected:
    void initGameElements(Clip& view) override;
    std::string winActionTypeText(const WinAction& action) const override;
    void onWinActionShown(const WinAction& action, std::int64_t runningWin) override;
    bool scheduleAfterWinAction(const WinAction& action, std::int64_t ms) override;
    void onBonusAnnounced() override;
    void onBonusEnding() override;
    void onBonusEnded() override;
    void onBonusHidden() override;
    std::string symbolRestLabel(int symbol, int reel) const override;
    std::string symbolWinLabel(int symbol, int reel, int label) const override;

private:
    TessarilProperties& record() const;
    bool freeGamesLook() const;
    void showFreeGamesMode(bool on);
    void showBaseBonusPictures();
    std::string multiText() const { return "x " + std::to_string(currentBonusMulti_); }

    int currentBonusMulti_ = 1;
    std::int64_t bonusMultiWin = 0;
    int playedTotal = 0;  // the bonus's free spins, kept for the end message

    Clip* top_mc = nullptr;
    Clip* bottom_mc = nullptr;
    Clip* bonus_multi_mc = nullptr;
    Clip* bonus_multi_txt = nullptr;
    Clip* bonus_multi_animation_mc = nullptr;
};

// Tessaril in the game catalog.
GameEntry tessarilEntry();

}  // namespace vs
