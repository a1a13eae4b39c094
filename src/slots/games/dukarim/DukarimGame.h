#pragma once
// The Dukarim game page: the Lumarel mathematics with simpler win cues, music
// under the free games and a panel that keeps the bonus total in view.

#include "slots/engine/GameEntry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

class DukarimGame : public SlotGamePage {
public:
    DukarimGame(GameClient& holder, GameProperties& record);

    // The bonus total panel, for tests.
    const Clip& bonusTotalPanel() const { return *win_bonus_message_mc; }

protected:
    void initGameElements(Clip& view) override;
    void startReelSounds() override;
    void stopReelSounds() override;
    void onBonusAnnounced() override;
    void onFreeGamesStart() override;
    void onBonusEnding() override;
    void onWinActionShown(const WinAction& action, std::int64_t runningWin) override;

private:
    Clip* win_bonus_message_mc = nullptr;
    Clip* bonus_win_txt = nullptr;
};

// Dukarim in the game catalog.
GameEntry dukarimEntry();

}  // namespace vs
