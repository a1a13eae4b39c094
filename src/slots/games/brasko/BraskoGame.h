#pragma once
// The Brasko game page: three reels on the slot page. The screen itself shows
// the pays for the bet; while a win is shown and waits, the lamps chase and
// the won symbol's row of the pays lights up instead of the symbols pulsing,
// and a whole field of one symbol shows every line at once.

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
    void markWin(const std::vector<int>& symbols) override;
    void clearWinMarks() override;

private:
    // The pay of three of symbol s on a line at the current bet.
    std::int64_t payAtBet(int s) const;

    Clip* top_mc = nullptr;
    std::array<Clip*, kSymbols> slotPays_{};
    std::array<Clip*, kSymbols> payRows_{};  // a won symbol's row of the pays panel, lit
    bool marked_ = false;
};

// Brasko in the game catalog.
GameEntry braskoEntry();

}  // namespace vs
