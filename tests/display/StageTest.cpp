/*
 * Drives a Stage on a virtual clock with made-up pointer calls and checks which clip is hit and
 * which handlers run, in order. Clips from block() are placed under the stage's root, and listen()
 * gives them handlers that append to the fixture's shared events list. The stage remembers the
 * hovered and pressed clip from call to call, so clearing the list between two phases of a test
 * does not reset the pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/VirtualEventLoop.h"
#include "platform/display/ClipRegistry.h"
#include "platform/display/Stage.h"

namespace vs {
namespace {

// A clip drawing one rectangle at (x, y) of size w x h in its parent.
Clip::Ptr block(const std::string& name, double x, double y, double w, double h) {
    // Each call builds a class of its own and hands it straight to the clip, so the shared name
    // T_Block never goes through ClipRegistry.
    auto cls = std::make_shared<ClipClass>();
    cls->name = "T_Block";
    FrameDesc f;
    RectPiece r;
    r.w = w, r.h = h;
    r.color = Color{0, 0, 0, 0};  // an invisible hit area still counts
    f.rects.push_back(r);
    cls->frames.push_back(f);
    auto c = std::make_shared<Clip>(cls);
    c->setName(name);
    c->setPosition(x, y);
    return c;
}

class StageTest : public ::testing::Test {
protected:
    // Declared before the stage, which is built on it: members are destroyed in reverse order, so
    // the loop outlives the stage.
    VirtualEventLoop loop;
    Stage stage{loop, 800, 600};
    std::vector<std::string> events;

    void listen(Clip& c) {
        // Copied into the handlers, so the clip must already have its name when this is called.
        std::string n = c.name();
        c.onMouseDown = [this, n] { events.push_back("down " + n); };
        c.onClick = [this, n] { events.push_back("click " + n); };
        c.onMouseOut = [this, n] { events.push_back("out " + n); };
    }
};

TEST_F(StageTest, TopmostTargetWinsAndChildrenComeBeforeTheirParent) {
    auto back = block("back", 0, 0, 100, 100);
    auto front = block("front", 50, 50, 100, 100);
    stage.root().addChild(back);
    stage.root().addChild(front);
    listen(*back);
    listen(*front);
    // back covers 0..100 and front 50..150 both ways, so (75, 75) lies in both and the child added
    // later wins.
    EXPECT_EQ(stage.hitTest(75, 75), front.get());
    EXPECT_EQ(stage.hitTest(25, 25), back.get());
    EXPECT_EQ(stage.hitTest(125, 125), front.get());
    EXPECT_EQ(stage.hitTest(300, 300), nullptr);

    // A target child of a target parent takes the hit over it.
    auto inner = block("inner", 10, 10, 20, 20);
    // At (10, 10) inside front, inner covers 60..80 on the stage: 65 falls on it, 55 on front
    // alone.
    front->addChild(inner);
    listen(*inner);
    EXPECT_EQ(stage.hitTest(65, 65), inner.get());
    EXPECT_EQ(stage.hitTest(55, 55), front.get());

    // Hidden or mouse-disabled clips are passed over.
    front->setVisible(false);
    // (75, 75) is inside inner as well, so getting back shows that hiding a parent takes its
    // children out of the hit test.
    EXPECT_EQ(stage.hitTest(75, 75), back.get());
    front->setVisible(true);
    front->mouseEnabled = false;
    EXPECT_EQ(stage.hitTest(75, 75), back.get());
}

TEST_F(StageTest, ParentIsHitThroughItsChildrensContent) {
    // A button whose only drawn content is a child (the label/art of the button).
    auto button = Clip::makeEmpty("button");
    button->setPosition(200, 200);
    button->setScaleX(2);
    button->setScaleY(2);
    // art has no handlers, so a hit on it goes to the button.
    button->addChild(block("art", 0, 0, 50, 20));  // 200..300 x 200..240 on stage
    stage.root().addChild(button);
    listen(*button);
    EXPECT_EQ(stage.hitTest(290, 235), button.get());
    EXPECT_EQ(stage.hitTest(305, 235), nullptr);
    button->childAt(0)->setVisible(false);
    EXPECT_EQ(stage.hitTest(290, 235), nullptr);
}

TEST_F(StageTest, ClickNeedsDownAndUpOnTheSameTarget) {
    auto a = block("a", 0, 0, 100, 100);
    auto b = block("b", 200, 0, 100, 100);
    stage.root().addChild(a);
    stage.root().addChild(b);
    listen(*a);
    listen(*b);

    stage.pointerDown(10, 10);
    stage.pointerUp(20, 20);
    // The two points differ; only the clip under them has to be the same.
    EXPECT_EQ(events, (std::vector<std::string>{"down a", "click a"}));

    events.clear();
    stage.pointerDown(10, 10);
    stage.pointerMove(250, 10);
    stage.pointerUp(250, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"down a", "out a"}));

    // Up where there is no target after a press ends the press: a later up is no click.
    events.clear();
    stage.pointerDown(10, 10);
    stage.pointerUp(500, 500);
    stage.pointerUp(10, 10);
    // The previous phase left the pointer over b, so the press at (10, 10) first reports leaving
    // it.
    EXPECT_EQ(events, (std::vector<std::string>{"out b", "down a", "out a"}));
}

TEST_F(StageTest, OutWhenThePointerLeavesTheHoveredTarget) {
    auto a = block("a", 0, 0, 100, 100);
    stage.root().addChild(a);
    listen(*a);
    a->handCursor = true;
    stage.pointerMove(10, 10);
    EXPECT_TRUE(stage.wantsHandCursor());
    stage.pointerMove(20, 20);
    EXPECT_TRUE(events.empty());
    stage.pointerMove(150, 20);
    EXPECT_EQ(events, (std::vector<std::string>{"out a"}));
    EXPECT_FALSE(stage.wantsHandCursor());
    stage.pointerMove(10, 10);
    stage.pointerLeave();
    EXPECT_EQ(events, (std::vector<std::string>{"out a", "out a"}));
}

TEST_F(StageTest, HandlersMayRemoveTheirOwnClip) {
    auto a = block("a", 0, 0, 100, 100);
    stage.root().addChild(a);
    Clip* raw = a.get();
    bool clicked = false;
    a->onMouseDown = [] {};
    // Holds a raw pointer because a shared one, stored in the clip's own handler, would keep the
    // clip alive in a cycle.
    a->onClick = [raw, &clicked] {
        clicked = true;
        raw->removeFromParent();
    };
    a.reset();  // the stage holds the only reference
    stage.pointerDown(10, 10);
    stage.pointerUp(10, 10);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(stage.root().numChildren(), 0);
    stage.pointerMove(10, 10);
    EXPECT_EQ(stage.hitTest(10, 10), nullptr);
}

TEST_F(StageTest, TickerAdvancesPlayingClipsAndCallsEnterFrame) {
    ClipClass cls;
    cls.name = "T_Ticking";
    cls.playing = true;
    // More frames than a second of ticks can use up, so the playhead does not wrap and can be
    // compared with the tick count.
    cls.frames.resize(40);
    ClipRegistry::define(cls);
    auto anim = ClipRegistry::make("T_Ticking");
    auto offStage = ClipRegistry::make("T_Ticking");
    stage.root().addChild(anim);
    int entered = 0, offEntered = 0;
    anim->onEnterFrame = [&] { ++entered; };
    offStage->onEnterFrame = [&] { ++offEntered; };

    loop.advance(1000);
    EXPECT_GE(entered, 29);
    EXPECT_LE(entered, 31);
    // Frames count from 1 and each tick moves one on, so 30 ticks end on frame 31.
    EXPECT_EQ(anim->currentFrame(), 1 + entered);
    EXPECT_EQ(offStage->currentFrame(), 1);
    EXPECT_EQ(offEntered, 0);

    // A callback that takes its clip off the stage is fine.
    anim->onEnterFrame = [&] { anim->removeFromParent(); };
    loop.advance(100);
    // The local pointer still owns the clip after its removal, so its parent can be asked for.
    EXPECT_EQ(anim->parent(), nullptr);
}

TEST_F(StageTest, ResizeReportsTheNewSize) {
    int w = 0, h = 0;
    stage.onResize = [&](int nw, int nh) { w = nw, h = nh; };
    stage.resize(1024, 768);
    EXPECT_EQ(stage.width(), 1024);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
}

}  // namespace
}  // namespace vs
