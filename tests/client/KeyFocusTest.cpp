// The keyboard highlight on bare controls: the first key only shows it, the
// arrows move it along rows (wrapping) and to the nearest control of the next
// row, controls that do not answer are passed over, Enter or Space runs the
// control's click.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/KeyFocus.h"
#include "client/art/ArtBuild.h"
#include "platform/display/ClipRegistry.h"

namespace vs {
namespace {

// A press of k; held: the system's repeat of it.
KeyEvent press(Key k, bool held = false) { return KeyEvent{k, true, false, held}; }

// Controls on a grid, as x, row:   row 0:  A(0)   B(100)  C(200)
//                                  row 1:     D(60)        E(180)
//                                  row 2:  F(0)
class KeyFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClipRegistry::define(artbuild::focusRing("KeyFocusTestRing", 40, 20));
        FrameDesc f;
        f.rects.push_back(RectPiece{0, 0, 40, 20, {}});
        ClipRegistry::define(ClipClass{"KeyFocusTestControl", {f}});
        page->setPosition(30, 10);
        page->setScaleX(2);
        page->setScaleY(2);
        struct Place {
            const char* name;
            double x;
            int row;
        };
        for (const Place& p : {Place{"A", 0, 0}, Place{"B", 100, 0}, Place{"C", 200, 0}, Place{"D", 60, 1},
                               Place{"E", 180, 1}, Place{"F", 0, 2}}) {
            Clip::Ptr c = ClipRegistry::make("KeyFocusTestControl");
            c->setName(p.name);
            c->setPosition(p.x, 40.0 * p.row);
            c->onClick = [this, n = std::string(p.name)] { clicks.push_back(n); };
            page->addChild(c);
            KeyFocus::Target t;
            t.clip = [c] { return c.get(); };
            t.ringClass = "KeyFocusTestRing";
            t.row = p.row;
            focus.add(std::move(t));
        }
    }
    std::string at() { return focus.ringShown() ? page->childAt(focus.focused())->name() : "-"; }
    std::string after(Key k) {
        focus.onKey(press(k));
        return at();
    }
    Clip* ring() {
        for (const auto& c : page->children())
            if (c->className() == "KeyFocusTestRing") return c.get();
        return nullptr;
    }

    Clip::Ptr page = Clip::makeEmpty("page");
    bool inUse = false;
    KeyFocus focus{*page, inUse};
    std::vector<std::string> clicks;
};

TEST_F(KeyFocusTest, NothingShowsUntilAKeyAsksAndTheFirstKeyOnlyShowsIt) {
    EXPECT_EQ(ring(), nullptr);
    focus.refresh();
    EXPECT_EQ(at(), "-") << "a player on the mouse sees no ring";
    EXPECT_TRUE(focus.onKey(press(Key::Enter)));
    EXPECT_TRUE(clicks.empty()) << "Enter on a hidden ring picks nothing";
    EXPECT_TRUE(inUse);
    EXPECT_EQ(at(), "A");
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(ring()->x(), 0);
    EXPECT_EQ(ring()->y(), 0);
    EXPECT_FALSE(ring()->mouseEnabled);
    EXPECT_EQ(after(Key::Right), "B");
    EXPECT_EQ(ring()->x(), 100) << "the ring stands on the control, in the page's units";
}

TEST_F(KeyFocusTest, ArrowsWrapAlongRowsAndGoToTheNearestInTheNextRow) {
    inUse = true;
    struct Step {
        Key key;
        const char* to;
    };
    const Step steps[] = {
        {Key::Left, "C"},  {Key::Right, "A"}, {Key::Right, "B"}, {Key::Down, "D"},  // B at 120 is nearest D at 80
        {Key::Right, "E"}, {Key::Right, "D"}, {Key::Down, "F"},  {Key::Down, "A"},  // the rows wrap too
        {Key::Up, "F"},    {Key::Up, "D"},    {Key::Up, "B"},    {Key::Right, "C"},
        {Key::Down, "E"},
    };
    focus.refresh();
    for (const Step& s : steps) EXPECT_EQ(after(s.key), s.to) << keyName(s.key);
}

TEST_F(KeyFocusTest, ControlsThatDoNotAnswerArePassedOverAndTheRingFollows) {
    inUse = true;
    focus.refresh();
    page->require("B").setVisible(false);
    EXPECT_EQ(after(Key::Right), "C");
    // The ring's control stops answering: it goes to the nearest one that does.
    page->require("C").setVisible(false);
    focus.refresh();
    EXPECT_EQ(at(), "E");
    for (const char* n : {"A", "D", "E", "F"}) page->require(n).setVisible(false);
    focus.refresh();
    EXPECT_EQ(at(), "-") << "hidden while nothing answers";
    page->require("F").setVisible(true);
    focus.refresh();
    EXPECT_EQ(at(), "F");
}

TEST_F(KeyFocusTest, EnterAndSpacePickThroughTheControlsClickOnceEach) {
    inUse = true;
    focus.refresh();
    focus.onKey(press(Key::Enter));
    focus.onKey(press(Key::Enter, true));  // held: the system's repeats do not pick again
    focus.onKey(press(Key::Right));
    focus.onKey(press(Key::Space));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));

    EXPECT_FALSE(focus.onKey(KeyEvent{Key::Enter, true, true})) << "Alt+Enter is the desktop's";
    EXPECT_FALSE(focus.onKey(press(Key::Digit3)));
    EXPECT_FALSE(focus.onKey(press(Key::Escape)));
    EXPECT_FALSE(focus.onKey(KeyEvent{Key::Space, false})) << "a release goes on to the control buttons";
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(KeyFocusTest, APageMayMoveTheRingItself) {
    inUse = true;
    focus.refresh();
    std::vector<KeyFocus::Move> asked;
    focus.ownMove = [&](int, KeyFocus::Move m) {
        asked.push_back(m);
        if (m != KeyFocus::Move::left) return false;
        focus.focus(5);
        return true;
    };
    EXPECT_EQ(after(Key::Left), "F");
    EXPECT_EQ(after(Key::Up), "D") << "what the page leaves, the ring does";
    EXPECT_EQ(asked, (std::vector<KeyFocus::Move>{KeyFocus::Move::left, KeyFocus::Move::up}));
}

}  // namespace
}  // namespace vs
