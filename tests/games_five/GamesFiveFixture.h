#pragma once
// The whole app on the virtual clock with the Fervelo or Brasko page open.

#include <gtest/gtest.h>

#include "support/SlotPageBase.h"

namespace vs::test {

class GamesFiveTest : public SlotPageTestBase {
protected:
    void open(int gameId, int displayCredits) {
        app.terminal().setCredits(static_cast<std::int64_t>(displayCredits) * 10);
        app.terminal().maxWin = 1e9;  // the pool covers any chosen screen
        app.client().initGame(gameId);
        ASSERT_NE(app.page(), nullptr);
    }
};

}  // namespace vs::test
