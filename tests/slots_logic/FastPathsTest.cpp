// The simulation's fast paths give what the plain rules give: the looked-up
// line pays, and a screen drawn with the generator held in registers.

#include <gtest/gtest.h>

#include "slots/engine/GameRules.h"
#include "slots/games/ShippedGames.h"

namespace vs {
namespace {

// The same generator behind both sources, but without the fast path: every
// value is asked for through the context, column by column.
class PlainRandom final : public RandomContext {
public:
    explicit PlainRandom(std::uint64_t seed) : gen_(seed) {}
    double direct() override { return gen_.nextDouble(); }
    double pooled() override { return gen_.nextDouble(); }
    Xoshiro256StarStar& generator() { return gen_; }

private:
    Xoshiro256StarStar gen_;
};

TEST(FastPaths, LookedUpLinePaysAreTheLineRulesInAndOutOfFreeGames) {
    for (const GameEntry& game : shippedGames()) {
        SCOPED_TRACE(game.key);
        const GameRules& rules = game.rules();
        for (int F : {0, std::max(1, rules.tables().freeGames)}) {
            SimRandomContext rng(17);
            Screen s{};
            for (int i = 0; i < 20000; ++i) {
                rules.getRandomSlots(rng, F, i % 2 == 0, s);
                // Wilds and bonus symbols where chance rarely puts them on a line.
                if (i % 7 == 0) s[static_cast<std::size_t>(i % rules.positions())] = std::max(0, rules.tables().wildSlotIndex);
                if (i % 11 == 0) s[static_cast<std::size_t>(i * 3 % rules.positions())] = std::max(0, rules.tables().bonusSlotIndex);
                for (int l = 0; l < rules.lineCount(); ++l)
                    ASSERT_EQ(rules.linePay(s, l, F), rules.lineWinOf(s, l, F).pay) << "screen " << i << " line " << l;
            }
        }
    }
}

TEST(FastPaths, AScreenDrawnAtOnceIsTheOneDrawnColumnByColumnFromTheSameValues) {
    for (const GameEntry& game : shippedGames()) {
        SCOPED_TRACE(game.key);
        const GameRules& rules = game.rules();
        for (int F : {0, 15, 45, 600}) {
            SimRandomContext fast(Xoshiro256StarStar(5));
            PlainRandom plain(5);
            Screen a{}, b{};
            for (int i = 0; i < 5000; ++i) {
                rules.getRandomSlots(fast, F, false, a);
                rules.getRandomSlots(plain, F, false, b);
                ASSERT_EQ(a, b) << "screen " << i << " with F " << F;
            }
            EXPECT_EQ(fast.generator().state(), plain.generator().state()) << "the same values used up";
        }
    }
}

}  // namespace
}  // namespace vs
