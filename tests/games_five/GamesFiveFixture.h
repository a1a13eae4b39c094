#pragma once
// The whole app on the virtual clock with the Fervelo or Brasko page open.
// Both games draw every column with a stacked symbol; the helpers script the
// two sources so that the next spin lands on a chosen screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/ScriptedRandom.h"
#include "slots/engine/StackedRules.h"
#include "support/SlotPageBase.h"

namespace vs::test {

class GamesFiveTest : public SlotPageTestBase {
protected:
    static AppOptions options() {
        AppOptions o = memoryOptions();
        // A scripted direct source: empty now, 0.0 once the script runs out;
        // a test pushes the symbols of a result in front of the fillers.
        o.randomValues = {0.5};
        return o;
    }
    // The scripted direct source filled the pool with zeros at start-up.
    GamesFiveTest() : SlotPageTestBase(options()) { refillPoolFirst_ = true; }

    ScriptedRandom& direct() { return static_cast<ScriptedRandom&>(*app.random); }

    void open(int gameId, int displayCredits) {
        app.terminal().setCredits(static_cast<std::int64_t>(displayCredits) * 10);
        app.terminal().maxWin = 1e9;  // the pool covers any chosen screen
        app.client().initGame(gameId);
        ASSERT_NE(app.page(), nullptr);
    }

    // The next paid spin lands on `screen`: each column's stacked symbol is its
    // top symbol; `symbolsDirect` says which source draws the three symbols.
    void nextSpin(const GameRules& rules, const Screen& screen, bool symbolsDirect) {
        const auto& stacked = dynamic_cast<const StackedRules&>(rules);
        const auto& pool = stacked.slotsDistribution();
        const GameTables& t = rules.tables();
        const auto& extras = t.topSlotsDistributionArray.empty() ? t.prevalentDistributionArray : t.topSlotsDistributionArray;
        const double base = static_cast<double>(pool.size());
        auto at = [&](int s) { return static_cast<double>(std::find(pool.begin(), pool.end(), s) - pool.begin()); };
        std::vector<double> p{0.99};  // not the forced no-win share
        std::vector<double> d;
        for (int c = 0; c < t.reels; ++c) {
            const int top = screen[static_cast<std::size_t>(c * 3)];
            const double span = base + extras[static_cast<std::size_t>(top)];
            p.push_back(0.0);                      // the column gets a stacked symbol
            p.push_back((at(top) + 0.5) / base);   // ... which is its top symbol
            for (int r = 0; r < 3; ++r) {
                const double v = (at(screen[static_cast<std::size_t>(c * 3 + r)]) + 0.5) / span;
                (symbolsDirect ? d : p).push_back(v);
            }
            // Row order: keep the order drawn.
            p.insert(p.end(), {0.0, 0.75, 0.0});
        }
        pooled(p);
        direct().push(d);
    }
};

}  // namespace vs::test
