// The Tessaril art: the multiplier animation plays once and stops on its
// last frame, and the bonus message carries the fields of its two frames.

#include <gtest/gtest.h>

#include "app/ArtCatalog.h"
#include "platform/display/ClipRegistry.h"

namespace vs {
namespace {

class TessarilArt : public ::testing::Test {
protected:
    void SetUp() override { registerAllArt(); }
};

TEST_F(TessarilArt, TheMultiplierAnimationPlaysOnceAndKeepsItsField) {
    auto page = ClipRegistry::make("TessarilGame");
    Clip& anim = page->require("bonus_multi_animation_mc");
    ASSERT_GT(anim.totalFrames(), 10);
    anim.gotoAndPlay(1);
    for (int i = 0; i < 2 * anim.totalFrames(); ++i) {
        ASSERT_NE(anim.child("multi_mc"), nullptr) << "frame " << anim.currentFrame();
        EXPECT_NE(anim.require("multi_mc").child("multi_txt"), nullptr);
        anim.advanceFrame();
    }
    EXPECT_EQ(anim.currentFrame(), anim.totalFrames());
    EXPECT_FALSE(anim.isPlaying());

    Clip& inner = page->require("main_bonus_message_mc").require("message_mc");
    EXPECT_NE(inner.child("multi_txt"), nullptr);
    inner.gotoAndStop(2);
    EXPECT_NE(inner.child("win_txt"), nullptr);
    EXPECT_NE(inner.child("free_games_txt"), nullptr);
}

}  // namespace
}  // namespace vs
