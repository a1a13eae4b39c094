/*
 * Checks the clip tree from description to drawing. A ClipClass lists frames with their shapes,
 * texts and children; ClipRegistry stores it under its name and builds clips from it, and each
 * change of frame then keeps, drops or creates children by comparing descriptions. The other tests
 * work on finished clips: size, search by name, coordinates, the change counter and the glide
 * between two positions. Bad labels and unknown classes are expected to be logged while the clip
 * stays usable, whereas a missing required child ends the program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/ClipRegistry.h"
#include "support/LoopLogTest.h"

namespace vs {
namespace {

// Frames made here are empty apart from label and stop flag; a test adds its own shapes, texts and
// children.
FrameDesc frame(const std::string& label = "", bool stop = false) {
    FrameDesc f;
    f.label = label;
    f.stop = stop;
    return f;
}

ChildDesc childOf(const std::string& cls, const std::string& name, double x = 0, double y = 0) {
    ChildDesc c;
    c.className = cls;
    c.name = name;
    c.x = x;
    c.y = y;
    return c;
}

RectPiece box(double x, double y, double w, double h) {
    RectPiece r;
    r.x = x, r.y = y, r.w = w, r.h = h;
    r.color = Color{10, 20, 30, 255};
    return r;
}

// The base class is set up first. T_Square and T_Other then give the tests two classes of
// different size, so that a child can change its class while keeping its name.
class ClipTest : public test::LoopLogTest {
protected:
    void SetUp() override {
        LoopLogTest::SetUp();
        // A square of 10 with three frames, the middle one labelled.
        ClipClass sq;
        sq.name = "T_Square";
        FrameDesc f = frame();
        f.rects.push_back(box(0, 0, 10, 10));
        // Each frame has the same square, so the size stays 10 by 10 whichever frame is shown.
        sq.frames = {f, f, f};
        sq.frames[1].label = "f1";
        ClipRegistry::define(sq);
        ClipClass other;
        other.name = "T_Other";
        FrameDesc g = frame();
        g.rects.push_back(box(0, 0, 4, 4));
        other.frames = {g};
        ClipRegistry::define(other);
    }
};

TEST_F(ClipTest, FramesByNumberAndLabel) {
    ClipClass c;
    c.name = "T_Labels";
    c.frames = {frame(), frame("f1"), frame("end")};
    ClipRegistry::define(c);
    auto clip = ClipRegistry::make("T_Labels");
    EXPECT_EQ(clip->totalFrames(), 3);
    EXPECT_EQ(clip->currentFrame(), 1);
    // A clip starts to play by itself only if its class says so, and this one leaves the flag
    // alone.
    EXPECT_FALSE(clip->isPlaying());

    clip->gotoAndStop("end");
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->currentLabel(), "end");
    EXPECT_EQ(clip->frameOfLabel("f1"), 2);
    // Frames count from 1, so 0 is free to mean that there is no such label.
    EXPECT_EQ(clip->frameOfLabel("nope"), 0);

    // Numbers are clamped to the frames there are.
    clip->gotoAndStop(0);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 3);

    // An unknown label is logged and changes nothing, playing state included.
    clip->gotoAndPlay(2);
    clip->gotoAndStop("missing");
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_TRUE(log.contains("missing"));
    clip->gotoAndPlay("also_missing");
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(ClipTest, PlayingAdvancesLoopsAndStopsOnStopFrames) {
    ClipClass c;
    c.name = "T_Anim";
    c.playing = true;
    c.frames = {frame(), frame(), frame("", true), frame()};
    ClipRegistry::define(c);
    auto clip = ClipRegistry::make("T_Anim");
    EXPECT_TRUE(clip->isPlaying());
    clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
    // Arriving on the stop frame ends the playing, and advancing a stopped clip leaves it where it
    // is.
    clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 3);

    // The stop acts on arrival only, so play() can carry the clip on from the same frame.
    clip->play();
    clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->advanceFrame();  // loops to frame 1 after the last
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());

    // Going to a stop frame with gotoAndPlay stops there.
    clip->gotoAndPlay(3);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndStop(1);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(ClipTest, FrameChildrenAreKeptByNameAndClassOtherwiseRecreated) {
    ClipClass c;
    c.name = "T_Parent";
    FrameDesc f1 = frame(), f2 = frame(), f3 = frame();
    // The first two frames place a_mc identically, and the third reuses the name for another
    // class. b_mc is on the first frame alone, so each way a child can fare is covered.
    f1.children = {childOf("T_Square", "a_mc", 5, 5), childOf("T_Other", "b_mc")};
    f2.children = {childOf("T_Square", "a_mc", 5, 5)};
    f3.children = {childOf("T_Other", "a_mc"), childOf("T_Square", "c_mc", 1, 2)};
    TextDesc t;
    t.name = "msg_txt";
    t.text = "hello";
    f1.texts = {t};
    f2.texts = {t};
    c.frames = {f1, f2, f3};
    ClipRegistry::define(c);

    auto p = ClipRegistry::make("T_Parent");
    Clip* a = p->child("a_mc");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->className(), "T_Square");
    EXPECT_EQ(a->x(), 5);
    ASSERT_NE(p->child("b_mc"), nullptr);
    Clip* msg = p->child("msg_txt");
    ASSERT_NE(msg, nullptr);
    EXPECT_TRUE(msg->isText());
    // The two clips have indexes 0 and 1, so the text field comes at 2.
    EXPECT_EQ(msg->text(), "hello");
    // Text fields come above the frame's clips.
    EXPECT_EQ(p->childIndex(msg), 2);

    // Changes made by code to the frame, position and text show afterwards whether the instance
    // was kept or built anew.
    a->gotoAndStop(3);
    a->setX(40);
    msg->setText("changed");

    p->gotoAndStop(2);
    EXPECT_EQ(p->child("a_mc"), a);           // same instance
    EXPECT_EQ(a->currentFrame(), 3);          // with its own state
    EXPECT_EQ(a->x(), 40);                    // the frame places it as before: code's move stands
    EXPECT_EQ(p->child("b_mc"), nullptr);     // not on this frame
    EXPECT_EQ(p->child("msg_txt"), msg);
    EXPECT_EQ(msg->text(), "changed");
    EXPECT_EQ(p->numChildren(), 2);

    p->gotoAndStop(3);
    // Looked up afresh, because the clip behind the old pointer has left the parent and is not to
    // be used from here on.
    Clip* a3 = p->child("a_mc");
    ASSERT_NE(a3, nullptr);
    EXPECT_EQ(a3->className(), "T_Other");    // another class under the same name is a new clip
    EXPECT_EQ(p->child("msg_txt"), nullptr);
    ASSERT_NE(p->child("c_mc"), nullptr);
    EXPECT_EQ(p->child("c_mc")->y(), 2);
    EXPECT_EQ(p->numChildren(), 2);
}

TEST_F(ClipTest, DynamicChildrenPersistAcrossFramesInTheirPlace) {
    ClipClass c;
    c.name = "T_Host";
    FrameDesc f1 = frame(), f2 = frame();
    f1.children = {childOf("T_Square", "one_mc")};
    f2.children = {childOf("T_Other", "two_mc")};
    c.frames = {f1, f2};
    ClipRegistry::define(c);
    auto host = ClipRegistry::make("T_Host");
    auto front = Clip::makeEmpty("front_mc");
    auto back = Clip::makeEmpty("back_mc");
    host->addChild(front);
    // The order is now back_mc, one_mc, front_mc, with the frame's own child between the two added
    // by code. The change of frame must swap only the middle one.
    host->addChildAt(back, 0);
    ASSERT_EQ(host->numChildren(), 3);

    host->gotoAndStop(2);
    ASSERT_EQ(host->numChildren(), 3);
    EXPECT_EQ(host->childAt(0), back.get());
    EXPECT_EQ(host->childAt(1)->name(), "two_mc");
    EXPECT_EQ(host->childAt(2), front.get());
    EXPECT_EQ(front->parent(), host.get());

    // Taken away by code, a frame child is not brought back as the same clip.
    Clip* two = host->child("two_mc");
    // The raw pointer is not used after this, as the parent has let go of the clip.
    host->removeChild(two);
    EXPECT_EQ(host->child("two_mc"), nullptr);
    // Leaving the frame and coming back makes it place its child again, so a removal by code lasts
    // only for that visit.
    host->gotoAndStop(1);
    host->gotoAndStop(2);
    EXPECT_NE(host->child("two_mc"), nullptr);
    EXPECT_EQ(host->numChildren(), 3);

    // Adding a child of another parent moves it.
    auto other = Clip::makeEmpty();
    other->addChild(front);
    EXPECT_EQ(front->parent(), other.get());
    EXPECT_EQ(host->childIndex(front.get()), -1);
    // Left are back_mc and the frame's two_mc.
    EXPECT_EQ(host->numChildren(), 2);
}

TEST_F(ClipTest, SizeFollowsContentAndScale) {
    ClipClass c;
    c.name = "T_Sized";
    FrameDesc f = frame();
    f.rects = {box(10, 10, 20, 10)};
    ArtPiece art;
    art.svg = "x.svg";
    art.x = 0, art.y = 0, art.w = 10, art.h = 10, art.scale = 2;  // about its centre: -5..15
    f.art = {art};
    ChildDesc kid = childOf("T_Square", "kid_mc", 30, 0);
    kid.scaleX = 2;  // 30..50
    f.children = {kid};
    c.frames = {f};
    ClipRegistry::define(c);
    auto clip = ClipRegistry::make("T_Sized");

    // The bounds are the union of all three parts: the box spans 10 to 30 by 10 to 20, the art -5
    // to 15 both ways, the child 30 to 50 by 0 to 10. That gives x from -5 to 50, which is 55, and
    // y from -5 to 20, which is 25.
    Rect b = clip->localBounds();
    EXPECT_DOUBLE_EQ(b.x, -5);
    EXPECT_DOUBLE_EQ(b.y, -5);
    EXPECT_DOUBLE_EQ(b.w, 55);
    EXPECT_DOUBLE_EQ(b.h, 25);

    clip->setScaleX(2);
    EXPECT_DOUBLE_EQ(clip->width(), 110);
    // The new scale comes from the unscaled width, 27.5 / 55 = 0.5. Dividing by the present width
    // of 110 would give 0.25.
    clip->setWidth(27.5);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 0.5);
    clip->setHeight(50);
    EXPECT_DOUBLE_EQ(clip->scaleY(), 2);
    EXPECT_DOUBLE_EQ(clip->height(), 50);

    // A hidden child does not count.
    clip->require("kid_mc").setVisible(false);
    // Without the child the right edge is that of the box at 30, so -5 to 30 makes 35.
    EXPECT_DOUBLE_EQ(clip->localBounds().w, 35);

    // Nothing drawn: no scale gives a width.
    auto empty = Clip::makeEmpty();
    // The width to divide by is 0 here, so the scale has to stay at 1 instead of becoming
    // infinite.
    empty->setWidth(100);
    EXPECT_EQ(empty->scaleX(), 1);
    EXPECT_EQ(empty->width(), 0);

    TextDesc t;
    t.w = 80;
    t.h = 12;
    auto txt = Clip::makeText(t);
    // A text field is as wide as its declared box, even with no text in it.
    EXPECT_DOUBLE_EQ(txt->width(), 80);
}

TEST_F(ClipTest, MutationsMoveTheDisplayGeneration) {
    auto clip = ClipRegistry::make("T_Square");
    // The counter tells whether anything on display has changed, so setting a value that is
    // already there must leave it alone.
    auto before = displayGeneration();
    clip->setX(3);
    EXPECT_GT(displayGeneration(), before);
    before = displayGeneration();
    clip->setX(3);           // no change
    clip->gotoAndStop(1);    // already there
    EXPECT_EQ(displayGeneration(), before);
    clip->gotoAndStop(2);
    EXPECT_GT(displayGeneration(), before);
    before = displayGeneration();
    auto txt = Clip::makeText(TextDesc{});
    // Taken again because making the text field may move the counter too; only the change of text
    // is to be measured.
    before = displayGeneration();
    txt->setText("a");
    EXPECT_GT(displayGeneration(), before);
}

TEST_F(ClipTest, AGlideIsDrawnBetweenItsStepsWhileLogicKeepsTheStep) {
    auto clip = ClipRegistry::make("T_Square");
    // This position differs from both ends of the glide, so each result shows whether it came from
    // the logic or from the motion.
    clip->setPosition(300, 5);  // where the step put it (below a window, say)
    ClipMotion m;
    m.fromX = 10, m.fromY = -100;  // it comes back on top
    m.toX = 10, m.toY = -50;
    m.startMs = 1000;
    m.durationMs = 40;
    const auto before = displayGeneration();
    clip->setMotion(m);
    EXPECT_GT(displayGeneration(), before);
    struct Case {
        std::int64_t now;
        double x, y;
        bool gliding;
    };
    // The path is linear in time: at 1010 a quarter of the 40 ms has passed, so y is -100 + 50 *
    // 0.25 = -87.5, and at 1030 it is -62.5. The start itself counts as gliding but is still drawn
    // at the logical place. From the end on, the clip rests at the target until the motion is
    // cleared.
    for (const Case& c : std::vector<Case>{{990, 300, 5, false},   // not yet started
                                           {1000, 300, 5, true},   // the step itself: as logic left it
                                           {1010, 10, -87.5, true},
                                           {1030, 10, -62.5, true},
                                           {1040, 10, -50, false},  // its end
                                           {1055, 10, -50, false}}) {  // the next step is late
        double x = 0, y = 0;
        clip->drawnPosition(c.now, x, y);
        EXPECT_EQ(x, c.x) << c.now;
        EXPECT_EQ(y, c.y) << c.now;
        EXPECT_EQ(clip->gliding(c.now), c.gliding) << c.now;
    }
    EXPECT_EQ(clip->y(), 5) << "logic and bounds see the step";
    clip->clearMotion();
    double x = 0, y = 0;
    // 1010 lies inside the old glide, so y = 5 shows that the motion is really gone.
    clip->drawnPosition(1010, x, y);
    EXPECT_EQ(y, 5);
}

TEST_F(ClipTest, UnknownClassGivesAVisiblePlaceholderAndIsLogged) {
    auto clip = ClipRegistry::make("T_NoSuchClass");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isPlaceholder());
    EXPECT_EQ(clip->className(), "T_NoSuchClass");
    EXPECT_DOUBLE_EQ(clip->width(), 50);
    EXPECT_DOUBLE_EQ(clip->height(), 50);
    bool named = false;
    for (const auto& k : clip->children()) named = named || (k->isText() && k->text() == "T_NoSuchClass");
    EXPECT_TRUE(named);
    EXPECT_TRUE(log.contains("T_NoSuchClass"));

    // A frame placing an unknown class still builds, with the stand-in under the child's name.
    ClipClass c;
    c.name = "T_HasMissing";
    FrameDesc f = frame();
    f.children = {childOf("T_AlsoMissing", "gone_mc")};
    c.frames = {f};
    ClipRegistry::define(c);
    auto host = ClipRegistry::make("T_HasMissing");
    ASSERT_NE(host->child("gone_mc"), nullptr);
    EXPECT_TRUE(host->child("gone_mc")->isPlaceholder());
}

TEST_F(ClipTest, SelfContainingClassDoesNotRecurseForever) {
    ClipClass c;
    c.name = "T_Loop";
    FrameDesc f = frame();
    f.children = {childOf("T_Loop", "again_mc")};
    c.frames = {f};
    ClipRegistry::define(c);
    // Each T_Loop asks for another inside it, so the building must break off at some depth. That
    // the call returns at all is the main check; the log has to name the class.
    auto clip = ClipRegistry::make("T_Loop");
    EXPECT_NE(clip, nullptr);
    EXPECT_TRUE(log.contains("T_Loop"));
}

TEST_F(ClipTest, FactoriesMakeClipsByName) {
    ClipRegistry::defineFactory("T_Built", [] {
        auto c = Clip::makeEmpty("built");
        c->setAlpha(0.5);
        return c;
    });
    EXPECT_TRUE(ClipRegistry::has("T_Built"));
    auto c = ClipRegistry::make("T_Built");
    EXPECT_EQ(c->alpha(), 0.5);
    // A factory has no frame description behind it, so the name is known to has() while classOf()
    // gives null.
    EXPECT_EQ(ClipRegistry::classOf("T_Built"), nullptr);
}

TEST_F(ClipTest, FindByNameAndDottedPath) {
    // Two clips are called target: one three levels down under a and b, the other two levels down
    // under c. A search level by level would find the one under c first.
    auto root = Clip::makeEmpty();
    auto a = Clip::makeEmpty("a");
    auto b = Clip::makeEmpty("b");
    auto deep = Clip::makeEmpty("target");
    auto shallow = Clip::makeEmpty("target");
    auto c = Clip::makeEmpty("c");
    root->addChild(a);
    a->addChild(b);
    b->addChild(deep);
    root->addChild(c);
    c->addChild(shallow);

    EXPECT_EQ(root->find("target"), deep.get());  // depth first: under a before c
    EXPECT_EQ(root->find("a.b.target"), deep.get());
    EXPECT_EQ(root->find("c.target"), shallow.get());
    EXPECT_EQ(root->find("a.target"), deep.get());  // a step may skip levels
    // b exists, but under a and not under c, so each step searches only below the clip found by
    // the step before.
    EXPECT_EQ(root->find("c.b"), nullptr);
    // An empty step matches nothing; it is not skipped.
    EXPECT_EQ(root->find("a..b"), nullptr);
    EXPECT_EQ(root->find("nothing"), nullptr);
}

TEST_F(ClipTest, LocalAndGlobalCoordinates) {
    auto root = Clip::makeEmpty();
    auto a = Clip::makeEmpty("a");
    auto b = Clip::makeEmpty("b");
    root->addChild(a);
    a->addChild(b);
    a->setPosition(100, 50);
    a->setScaleX(2);
    a->setScaleY(2);
    b->setPosition(10, 10);
    double x = 1, y = 1;
    // Both values are changed in place, from the inside out: 1 + 10 is 11, doubled by the scale of
    // a to 22, plus 100 gives 122; for y, 22 + 50 gives 72. The way back undoes the same steps in
    // reverse.
    b->localToGlobal(x, y);
    EXPECT_DOUBLE_EQ(x, 122);
    EXPECT_DOUBLE_EQ(y, 72);
    b->globalToLocal(x, y);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
}

using ClipDeathTest = ClipTest;

TEST_F(ClipDeathTest, RequireAbortsNamingChildAndClass) {
    auto clip = ClipRegistry::make("T_Square");
    // The call runs in a child process, so the abort does not end the test run. The pattern is
    // matched against its error output and wants the child's name before the class.
    EXPECT_DEATH(clip->require("status_mc"), "status_mc.*T_Square");
}

}  // namespace
}  // namespace vs
