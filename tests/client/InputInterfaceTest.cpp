// The control bank on bare buttons: masks, blockings, long presses and the
// press/release/roll-out steps, on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/InputInterface.h"
#include "client/KeyboardControls.h"
#include "platform/display/ClipRegistry.h"
#include "support/LoopLogTest.h"

namespace vs {
namespace {

// Builds a mask with just these entries on. Entries 0 to 9 are the buttons' short presses and 10
// to 19 their long ones, so button 2 answers to 2 and 12, button 7 to 7 and 17.
ControlMask only(std::initializer_list<int> indices) {
    ControlMask m;
    for (int i : indices) m.set(i, true);
    return m;
}

// Builds ten buttons from test clips and gathers in got the indices the bank reports. A test sets
// a mask, sends mouse or key events, moves the virtual time on, then compares got and the lamp
// frames: 1 dark, 2 lit, 3 pressed.
class BankTest : public test::LoopLogTest {
protected:
    void SetUp() override {
        LoopLogTest::SetUp();
        ClipClass status{"BankTestStatus", {FrameDesc{}, FrameDesc{}, FrameDesc{}}};
        ClipRegistry::define(status);
        // Twenty caption frames: button b shows frame b + 1 with its full caption, and frame 13 is
        // button 2's second function alone.
        ClipClass captions{"BankTestCaption", std::vector<FrameDesc>(20)};
        ClipRegistry::define(captions);
        FrameDesc f;
        f.rects.push_back(RectPiece{0, 0, 100, 96, {}});
        f.children.push_back(ChildDesc{"BankTestStatus", "status_mc"});
        f.children.push_back(ChildDesc{"BankTestCaption", "text_mc"});
        ClipRegistry::define(ClipClass{"BankTestBtn", {f}});
        std::vector<Clip::Ptr> btns;
        for (int i = 0; i < 10; ++i) btns.push_back(ClipRegistry::make("BankTestBtn"));
        // 2000 ms is the stick time: a press held longer than this counts as long.
        bank = std::make_unique<InputInterface>(btns, 2000);
        bank->ctrlInputListener = [this](int index) { got.push_back(index); };
    }
    void TearDown() override {
        // Must come before the base fixture is torn down; as a member, the bank would otherwise
        // live on until after TearDown.
        bank.reset();
        LoopLogTest::TearDown();
    }

    int status(int button) { return bank->ctrlBtns()[button]->require("status_mc").currentFrame(); }
    // onClick stands for the release over the button. The time between is virtual, so a case can
    // sit exactly on the 2000 ms limit.
    void hold(int button, std::int64_t ms) {
        bank->ctrlBtns()[button]->onMouseDown();
        loop.advance(ms);
        bank->ctrlBtns()[button]->onClick();
    }

    std::unique_ptr<InputInterface> bank;
    std::vector<int> got;
};

TEST_F(BankTest, BuildsDarkWithCaptions) {
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(status(i), 1);
        EXPECT_FALSE(bank->ctrlBtns()[i]->handCursor);
        EXPECT_EQ(bank->ctrlBtns()[i]->require("text_mc").currentFrame(), i + 1);
    }
    EXPECT_EQ(bank->ctrlBtnsEnabled(), ControlMask::allOff());
}

struct HoldCase {
    ControlMask mask;
    int button;
    std::int64_t heldMs;
    std::vector<int> expected;
};

// The held time picks the entry: b up to and including 2000 ms, b + 10 above it. An entry that is
// off is not replaced by the other one, so 2500 ms on button 2 with only 2 enabled reports
// nothing.
TEST_F(BankTest, ShortAndLongPressAreDecidedAtRelease) {
    const std::vector<HoldCase> cases{
        {only({2}), 2, 500, {2}},
        {only({2}), 2, 2500, {}},      // 12 is off
        {only({17}), 7, 100, {}},      // 7 is off
        {only({17}), 7, 2001, {17}},
        {only({17}), 7, 2000, {}},     // exactly the stick time is still short
        {only({7}), 7, 2000, {7}},
        {only({7, 17}), 7, 60000, {17}},
    };
    for (const auto& c : cases) {
        got.clear();
        bank->setCtrlBtnsEnabled(c.mask);
        hold(c.button, c.heldMs);
        EXPECT_EQ(got, c.expected) << "button " << c.button << " held " << c.heldMs;
    }
}

TEST_F(BankTest, LongPressEntryAloneLightsTheButton) {
    bank->setCtrlBtnsEnabled(only({17}));
    EXPECT_EQ(status(7), 2);
    EXPECT_TRUE(bank->ctrlBtns()[7]->handCursor);
    EXPECT_EQ(status(6), 1);
    bank->ctrlBtns()[7]->onMouseDown();
    EXPECT_EQ(status(7), 3);
    loop.advance(5000);
    EXPECT_TRUE(got.empty()) << "nothing happens while the button is still held";
    bank->ctrlBtns()[7]->onClick();
    EXPECT_EQ(got, std::vector<int>{17});
    EXPECT_EQ(status(7), 2);
}

TEST_F(BankTest, BlockingDarkensAndStopsEverythingUnlessIgnored) {
    bank->setCtrlBtnsEnabled(only({0, 1, 2, 3}));
    bank->setCtrlBlocking("click", true);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(status(i), 1);
    hold(1, 10);
    // A direct ctrlInput is stopped by the blocking as well, not just the buttons.
    bank->ctrlInput(2);
    EXPECT_TRUE(got.empty());

    // The click blocking is still set here; the flag overrides it, so both routes report again.
    bank->stopCtrlBlocking = true;
    EXPECT_FALSE(bank->isCtrlBlocked());
    hold(1, 10);
    bank->ctrlInput(2);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

// Blockings are kept by name and not counted, so one clearing undoes two settings. Clearing a name
// that was not set does nothing.
TEST_F(BankTest, SameBlockingTwiceIsClearedOnce) {
    bank->setCtrlBtnsEnabled(only({3}));
    bank->setCtrlBlocking("spin", true);
    bank->setCtrlBlocking("spin", true);
    bank->setCtrlBlocking("spin", false);
    bank->setCtrlBlocking("absent", false);
    EXPECT_FALSE(bank->isCtrlBlocked());
    hold(3, 10);
    EXPECT_EQ(got, std::vector<int>{3});
}

TEST_F(BankTest, RefreshCancelsAHeldPress) {
    bank->setCtrlBtnsEnabled(only({0}));
    bank->ctrlBtns()[0]->onMouseDown();
    // Setting a mask forgets the press in progress even when the mask is unchanged, so the release
    // below reports nothing.
    bank->setCtrlBtnsEnabled(only({0}));  // a page sets its mask again
    bank->ctrlBtns()[0]->onClick();
    EXPECT_TRUE(got.empty());

    bank->setCtrlBtnsEnabled(only({3}));
    bank->ctrlBtns()[3]->onMouseDown();
    bank->ctrlBtns()[3]->onMouseOut();  // slid off and let go elsewhere
    EXPECT_EQ(status(3), 2);
    bank->ctrlBtns()[3]->onClick();
    EXPECT_TRUE(got.empty());
}

TEST_F(BankTest, SecondPressWhileHeldDisarmsBoth) {
    bank->setCtrlBtnsEnabled(only({1, 4}));
    bank->ctrlBtns()[1]->onMouseDown();
    bank->ctrlBtns()[4]->onMouseDown();
    EXPECT_EQ(status(4), 3);
    bank->ctrlBtns()[4]->onClick();
    bank->ctrlBtns()[1]->onClick();
    EXPECT_TRUE(got.empty());
    hold(4, 10);
    EXPECT_EQ(got, std::vector<int>{4}) << "the next press works again";
}

TEST_F(BankTest, SwitchedOffBankIgnoresButtonsButNotOnScreenControls) {
    bank->setCtrlBtnsEnabled(only({4}));
    bank->disableButtons();
    EXPECT_EQ(status(4), 1);
    hold(4, 10);
    EXPECT_TRUE(got.empty());
    // With the buttons off, ctrlInput still obeys the mask: 4 passes, 5 is dropped.
    bank->ctrlInput(4);
    bank->ctrlInput(5);
    EXPECT_EQ(got, std::vector<int>{4});
    bank->enableButtons();
    EXPECT_EQ(status(4), 2);
}

// No mask is set here, so all entries are off; captions follow setCaption and the bank's own
// switch, not the mask.
TEST_F(BankTest, CaptionsShowOnlyWhereTheirButtonActs) {
    auto shows = [this](int b) { return bank->ctrlBtns()[b]->require("text_mc").visible(); };
    auto frame = [this](int b) { return bank->ctrlBtns()[b]->require("text_mc").currentFrame(); };
    bank->setCaption(3, Caption::none);
    bank->setCaption(2, Caption::secondOnly);
    EXPECT_TRUE(shows(0));
    EXPECT_FALSE(shows(3));
    EXPECT_TRUE(shows(2));
    EXPECT_EQ(frame(2), 13) << "the second function alone";
    bank->disableButtons();
    for (int b = 0; b < 10; ++b) EXPECT_FALSE(shows(b)) << "a switched-off bank shows no caption: " << b;
    bank->enableButtons();
    bank->setCaption(2, Caption::full);
    bank->setCaption(3, Caption::full);
    for (int b = 0; b < 10; ++b) {
        EXPECT_TRUE(shows(b)) << b;
        EXPECT_EQ(frame(b), b + 1);
    }
}

// The listener assigns over itself and then still uses its captured this, so the bank has to keep
// the running callable alive until it returns. The next input, 1, goes to the replacement and
// arrives as 101.
TEST_F(BankTest, ListenerMayReplaceItselfWhileRunning) {
    bank->setCtrlBtnsEnabled(only({0, 1}));
    bank->ctrlInputListener = [this](int index) {
        bank->ctrlInputListener = [this](int i) { got.push_back(100 + i); };
        got.push_back(index);  // still running after being replaced
    };
    bank->ctrlInput(0);
    bank->ctrlInput(1);
    EXPECT_EQ(got, (std::vector<int>{0, 101}));
}

TEST_F(BankTest, KeysPressAndReleaseTheirButtonIgnoringRepeat) {
    KeyboardControls keys(*bank);
    EXPECT_EQ(KeyboardControls::buttonOfKey(Key::Space), 7);
    EXPECT_EQ(KeyboardControls::buttonOfKey(Key::Digit3), 3);
    EXPECT_EQ(KeyboardControls::buttonOfKey(Key::Enter), -1);
    bank->setCtrlBtnsEnabled(only({7, 13}));
    // Key, down, Alt held, the system's repeat.
    using E = KeyEvent;
    EXPECT_TRUE(keys.onKey(E{Key::Space, true}));
    loop.advance(1500);
    // The repeat must not restart the hold. Counted from the first key-down the press lasts 3000
    // ms and picks entry 17, which is off; counted from here it would last 1500 ms and report 7.
    keys.onKey(E{Key::Space, true, false, true});
    loop.advance(1500);
    keys.onKey(E{Key::Space, false});
    // A short press of 3 picks entry 3, which is off; the 2500 ms press further down is the one
    // that reaches 13.
    keys.onKey(E{Key::Digit3, true});
    keys.onKey(E{Key::Digit3, false});
    keys.onKey(E{Key::Digit3, false});  // a release without a press does nothing
    keys.onKey(E{Key::Digit3, true, true});  // Alt+3 is the desktop's
    keys.onKey(E{Key::Digit3, false});
    keys.onKey(E{Key::Digit3, true});
    loop.advance(2500);
    keys.onKey(E{Key::Digit3, false});
    EXPECT_FALSE(keys.onKey(E{Key::Left, true}));
    EXPECT_EQ(got, (std::vector<int>{13})) << "7 held 3000 ms is a long press whose entry is off";
}

}  // namespace
}  // namespace vs
