#pragma once
// The Brasko game page: three reels on the slot page. The screen itself shows
// the pays for the bet, a background lamp plays while a win is shown instead
// of the symbols, and a whole field of one symbol shows every line at once.

#include <array>

#include "slots/engine/GameEntry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

class BraskoGame : public SlotGamePage {
public:
    static constexpr int kSymbols = 8;

    BraskoGame(GameClient& holder, GameProperties& record);

    void initPayTable(Clip& page) override;

protected:
    void initGameElements(Clip& view) override;
    std::string lineClipClass() const override { return "BraskoLines"; }
    void showBetPays() override;
    void startWinAnimations(const WinList& list) override;
    void endWinAnimations() override;

private:
    // The pay of three of symbol s on a line at the current bet.
    std::int64_t payAtBet(int s) const;

    Clip* top_mc = nullptr;
    std::array<Clip*, kSymbols> slotPays_{};
};

// Brasko in the game catalog.
GameEntry braskoEntry();

}  // namespace vs
