#pragma once
// The Fervelo game page: the slot page with Fervelo's tables and record. Five
// fixed lines, so no line buttons and no line texts; no free games.

#include "slots/engine/SlotGamePage.h"

namespace vs {

class FerveloGame : public SlotGamePage {
public:
    explicit FerveloGame(GameClient& holder);

protected:
    SlotPageElements pageElements() const override;
};

// Defines the page class "FerveloGame".
void registerFerveloGame();

}  // namespace vs
