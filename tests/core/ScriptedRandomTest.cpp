// The test random source: queued values first, then a fixed fallback or the
// stream of a source behind it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/ScriptedRandom.h"
#include "platform/core/Xoshiro.h"

namespace vs {
namespace {

TEST(ScriptedRandom, GivesItsValuesThenTheFallback) {
    ScriptedRandom r({0.5, 0.25}, 0.125);
    EXPECT_EQ(r.nextDouble(), 0.5);
    // Pushed while 0.25 is still waiting, so the new value has to line up behind it.
    r.push(0.75);
    EXPECT_EQ(r.nextDouble(), 0.25);
    EXPECT_EQ(r.nextDouble(), 0.75);
    EXPECT_EQ(r.nextDouble(), 0.125);
    // The draw that fell back to 0.125 counts like the scripted ones.
    EXPECT_EQ(r.draws(), 4u);
}

TEST(ScriptedRandom, OverASourceKeepsItsStreamExceptWherePushed) {
    // A twin with the same seed shows what the source would give by itself. It is not drawn for
    // the pushed values, so the last comparison fails if they used up any of the stream.
    XoshiroRandom plain(5);
    ScriptedRandom r(std::make_unique<XoshiroRandom>(5));
    EXPECT_EQ(r.nextDouble(), plain.nextDouble());
    r.push({0.5, 0.25});
    EXPECT_EQ(r.left(), 2u);
    EXPECT_EQ(r.nextDouble(), 0.5);
    EXPECT_EQ(r.nextDouble(), 0.25);
    EXPECT_EQ(r.nextDouble(), plain.nextDouble()) << "the stream goes on where it stood";
}

TEST(ScriptedRandom, AFillTakesThePushedValuesFirst) {
    for (bool behind : {false, true}) {
        SCOPED_TRACE(behind);
        XoshiroRandom plain(9);
        auto r = behind ? std::make_unique<ScriptedRandom>(std::make_unique<XoshiroRandom>(9))
                        : std::make_unique<ScriptedRandom>(std::vector<double>{}, 0.125);
        r->push({0.5, 0.25});
        std::vector<double> out(5);
        r->fill(out.data(), out.size());
        EXPECT_EQ(out[0], 0.5);
        EXPECT_EQ(out[1], 0.25);
        // Only the three places left after the pushed values come from behind. With a source they
        // must equal single draws from its start, so filling and drawing one by one give the same
        // stream.
        for (std::size_t i = 2; i < out.size(); ++i) EXPECT_EQ(out[i], behind ? plain.nextDouble() : 0.125) << i;
        EXPECT_EQ(r->left(), 0u);
        EXPECT_EQ(r->draws(), 5u);
    }
}

}  // namespace
}  // namespace vs
