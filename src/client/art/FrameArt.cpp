#include "client/art/FrameArt.h"

#include "client/art/ArtBuild.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

using namespace artbuild;

namespace {

constexpr double kFrameH = 600;
constexpr double kStripW = 400;
constexpr double kBankW = 100;
constexpr double kScreenW = 640, kScreenH = 480;
constexpr double kButtonsTop = 60;
constexpr double kSurroundW = 1000;  // five 96-high buttons fill the middle 480 of the bank

ClipClass strip(const char* name, const char* svg) {
    FrameDesc f;
    f.art.push_back(piece(svg, 0, 0, kStripW, kFrameH));
    return single(name, f);
}

ClipClass bank(const char* name, bool soundMark = false) {
    FrameDesc f;
    f.art.push_back(piece("frame/bank.svg", 0, 0, kBankW, kFrameH));
    f.children.push_back(child("ButtonsFrame", "buttons_frame_mc", 0, kButtonsTop));
    if (soundMark) {
        // Over the bank's top ornament, where it covers nothing of a page.
        ChildDesc mark = child("SoundOffMark", "sound_off_mc", (kBankW - 48) / 2, 6);
        mark.visible = false;
        f.children.push_back(mark);
    }
    return single(name, f);
}

// Shown while the player has the sound switched off.
ClipClass soundOffMark() {
    FrameDesc f;
    f.art.push_back(piece("frame/sound_off.svg", 0, 0, 48, 48));
    return single("SoundOffMark", f);
}

ClipClass messageBox() {
    FrameDesc f;
    f.art.push_back(piece("frame/message_box.svg", 0, 0, 440, 70));
    // Between the drawing's end ornaments (22 to 38 in from each side), with
    // room beside them for the longest notice, "2000 BONUS CREDITS ADDED".
    f.texts.push_back(text("message_txt", 44, 23, 352, style(18, kPaleGold)));
    return single("MessageBox", f);
}

// Across the top of the game screen, over every page, while the balance on
// screen is not stored.
ClipClass saveWarning() {
    FrameDesc f;
    f.art.push_back(piece("frame/save_warning.svg", 0, 0, kScreenW, 30));
    f.texts.push_back(text("warning_txt", 40, 5, kScreenW - 80, style(16, kWhite), "PROGRESS IS NOT BEING SAVED"));
    return single("SaveWarning", f);
}

// The second question before quitting while the latest balance is not stored;
// it covers the whole game screen, so nothing under it takes a click.
constexpr double kAskW = 480, kAskH = 222, kAskX = (kScreenW - kAskW) / 2, kAskY = (kScreenH - kAskH) / 2;
constexpr double kAskButtonW = kPanelButtonW;

ClipClass askButton(const char* name, const char* caption) { return panelButton(name, "caption_txt", 20, caption); }

ClipClass unsavedQuit() {
    FrameDesc f;
    f.rects.push_back(rect(0, 0, kScreenW, kScreenH, hex(0x000000, 170)));
    f.art.push_back(piece("frame/store_error_panel.svg", kAskX, kAskY, kAskW, kAskH));
    f.children.push_back(child("UnsavedQuitButton", "quit_anyway_btn", kAskX + 50, kAskY + 130));
    f.children.push_back(child("UnsavedStayButton", "play_on_btn", kAskX + kAskW - 50 - kAskButtonW, kAskY + 130));
    f.texts.push_back(text("title_txt", kAskX + 60, kAskY + 26, kAskW - 80, style(20, kGold), "QUIT WITHOUT SAVING?"));
    f.texts.push_back(text("warning_txt", kAskX + 20, kAskY + 74, kAskW - 40,
                           style(14, kPaleGold, TextAlign::Center, false),
                           "The latest balance is not stored: quitting now loses it."));
    f.texts.push_back(text("hint_txt", kAskX + 20, kAskY + 100, kAskW - 40, style(11, kMuted, TextAlign::Center, false),
                           "ENTER QUITS  \u2022  ESC PLAYS ON"));
    return single("UnsavedQuitPanel", f);
}

ClipClass gameScreen() {
    FrameDesc f;
    f.rects.push_back(rect(0, 0, kScreenW, kScreenH, hex(0x0a0410)));
    f.children.push_back(child("PageFrame", "page_frame_mc", 0, 0));
    f.children.push_back(child("MessageBox", "message_box_mc", 100, 330));
    ChildDesc warning = child("SaveWarning", "save_warning_mc", 0, 0);
    warning.visible = false;
    f.children.push_back(warning);
    ChildDesc ask = child("UnsavedQuitPanel", "unsaved_quit_mc", 0, 0);
    ask.visible = false;
    f.children.push_back(ask);
    return single("GameScreen", f);
}

// The placed positions are those of a 16:9 layout; the frame lays itself out again
// for the real display size.
ClipClass gameClient() {
    FrameDesc f;
    // Under everything: fills the room above and below the game screen that a
    // display narrower than 5:3 leaves (the screen then spans the width, so the
    // visible frame is at most 1000 wide). The parts' bounds always hold it, so
    // the frame measures the same with it.
    f.art.push_back(piece("frame/surround.svg", 0, 0, kSurroundW, kFrameH));
    f.children.push_back(child("FrameBgLeft", "bgleft_mc", 0, 0));
    f.children.push_back(child("FrameBgRight", "bgright_mc", kStripW + 2 * kBankW + kScreenW, 0));
    f.children.push_back(child("ButtonsBankLeft", "buttons_left_mc", kStripW, 0));
    f.children.push_back(child("ButtonsBankRight", "buttons_right_mc", kStripW + kBankW + kScreenW, 0));
    f.children.push_back(child("GameScreen", "screen_mc", kStripW + kBankW, (kFrameH - kScreenH) / 2));
    return single("GameClient", f);
}

}  // namespace

void registerFrameArt() {
    ClipRegistry::define(strip("FrameBgLeft", "frame/bg_left.svg"));
    ClipRegistry::define(strip("FrameBgRight", "frame/bg_right.svg"));
    ClipRegistry::define(soundOffMark());
    ClipRegistry::define(bank("ButtonsBankLeft"));
    ClipRegistry::define(bank("ButtonsBankRight", true));
    ClipRegistry::define(container("ButtonsFrame"));
    ClipRegistry::define(container("PageFrame"));
    ClipRegistry::define(messageBox());
    ClipRegistry::define(saveWarning());
    ClipRegistry::define(askButton("UnsavedQuitButton", "QUIT ANYWAY"));
    ClipRegistry::define(askButton("UnsavedStayButton", "PLAY ON"));
    ClipRegistry::define(unsavedQuit());
    ClipRegistry::define(gameScreen());
    ClipRegistry::define(gameClient());
}

}  // namespace vs
