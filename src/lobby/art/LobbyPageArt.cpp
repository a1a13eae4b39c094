#include "client/art/ArtBuild.h"
#include "lobby/art/LobbyParts.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

using namespace artbuild;

namespace {

// Top area: balance, card bonus and All-In side by side under the title.
constexpr double kBalanceX = 12, kBalanceY = 82, kBalanceW = 214, kBalanceH = 72;
constexpr double kBonusX = 236, kBonusY = 76, kBonusW = 180, kBonusH = 84;
constexpr double kAllInX = 426, kAllInY = 76, kAllInW = 202, kAllInH = 84;
// The tile grid fills the width, so the arrows sit under its outer columns.
constexpr double kArrowW = 56, kArrowH = 48, kArrowY = 428;
// The quit confirmation, centred over a dimmed lobby.
constexpr double kQuitW = 320, kQuitH = 190, kQuitX = (640 - kQuitW) / 2, kQuitY = (480 - kQuitH) / 2;
constexpr double kQuitButtonW = 124, kQuitButtonH = 46, kQuitButtonY = 104;

FrameDesc bonusFrame(const char* svg) {
    FrameDesc f;
    f.art.push_back(piece(svg, 0, 0, kBonusW, kBonusH));
    return f;
}

// Frame 1 free ticket ready, 2 waiting for the clock, 3 counting down, 4 no
// clock to be had (the time server does not answer).
ClipClass bonusButton() {
    ClipClass cls;
    cls.name = "LobbyBonusBtn";
    const double textX = 52, textW = kBonusW - textX - 10;
    // The countdown field is kept across frames with its text, so on the
    // frames that show no time it is drawn transparent: a countdown left in
    // it never shows on the ready or waiting button.
    const TextStyle hiddenTime = style(12, hex(0xffffff, 0));

    FrameDesc ready = bonusFrame("lobby/bonus_ready.svg");
    ready.texts.push_back(text("label_txt", textX, 18, textW, style(19, kWhite), "FREE"));
    ready.texts.push_back(text("label2_txt", textX, 42, textW, style(19, kGold), "BONUS!"));
    ready.texts.push_back(text("time_txt", textX, 60, textW, hiddenTime));

    FrameDesc waiting = bonusFrame("lobby/bonus_wait.svg");
    waiting.texts.push_back(text("label_txt", textX, 29, textW, style(20, kMuted), "BONUS"));
    waiting.texts.push_back(text("time_txt", textX, 60, textW, hiddenTime));

    FrameDesc counting = bonusFrame("lobby/bonus_count.svg");
    counting.texts.push_back(text("label_txt", textX, 15, textW, style(12, kPaleGold), "NEXT BONUS IN"));
    TextStyle clock = style(24, kWhite);
    clock.mono = true;
    counting.texts.push_back(text("time_txt", textX, 35, textW, clock));

    FrameDesc noClock = bonusFrame("lobby/bonus_wait.svg");
    noClock.texts.push_back(text("label_txt", textX, 9, textW, style(18, kMuted), "BONUS"));
    const char* reason[] = {"FREE TICKET", "WAITS FOR THE", "SERVER CLOCK"};
    for (int i = 0; i < 3; ++i)
        noClock.texts.push_back(text("reason" + std::to_string(i + 1) + "_txt", textX, 35 + 12 * i, textW,
                                     style(9, kPaleGold), reason[i]));
    noClock.texts.push_back(text("time_txt", textX, 60, textW, hiddenTime));

    cls.frames = {ready, waiting, counting, noClock};
    return cls;
}

ClipClass bonusHit() {
    FrameDesc f;
    f.rects.push_back(rect(0, 0, kBonusW, kBonusH, hex(0x000000, 0)));
    return single("LobbyBonusHit", f);
}

ClipClass allIn() {
    FrameDesc f;
    f.art.push_back(piece("lobby/allin.svg", 0, 0, kAllInW, kAllInH));
    f.texts.push_back(text("label_txt", 44, 25, kAllInW - 88, style(28, kGold), "ALL IN"));
    return single("LobbyAllIn", f);
}

ClipClass arrow(const char* name, const char* svg) {
    FrameDesc f;
    f.art.push_back(piece(svg, 0, 0, kArrowW, kArrowH));
    return single(name, f);
}

ClipClass quitButton(const char* name, const char* svg, const char* caption) {
    FrameDesc f;
    f.art.push_back(piece(svg, 0, 0, kQuitButtonW, kQuitButtonH));
    f.texts.push_back(text("caption_txt", 0, 11, kQuitButtonW, style(18, kWhite), caption));
    return single(name, f);
}

// It covers the whole page: a click beside the panel lands on its dimmed
// backdrop, not on the lobby under it.
ClipClass quitPanel() {
    FrameDesc f;
    f.rects.push_back(rect(0, 0, 640, 480, hex(0x000000, 150)));
    f.art.push_back(piece("lobby/quit_panel.svg", kQuitX, kQuitY, kQuitW, kQuitH));
    f.children.push_back(child("LobbyQuitButton", "quit_btn", kQuitX + 24, kQuitY + kQuitButtonY));
    f.children.push_back(child("LobbyStayButton", "stay_btn", kQuitX + kQuitW - 24 - kQuitButtonW, kQuitY + kQuitButtonY));
    f.texts.push_back(text("title_txt", kQuitX + 16, kQuitY + 28, kQuitW - 32, style(21, kGold), "LEAVE THE GAME?"));
    f.texts.push_back(text("kept_txt", kQuitX + 16, kQuitY + 58, kQuitW - 32, style(11, kPaleGold, TextAlign::Center, false),
                           "YOUR BALANCE IS KEPT FOR NEXT TIME"));
    f.texts.push_back(text("hint_txt", kQuitX + 16, kQuitY + 158, kQuitW - 32,
                           style(10, kDimGold, TextAlign::Center, false), "ENTER QUITS  \u2022  ESC PLAYS ON"));
    return single("LobbyQuitPanel", f);
}

ClipClass page() {
    FrameDesc f;
    f.rects.push_back(rect(0, 0, 640, 480, hex(0x0a020e)));
    f.art.push_back(piece("lobby/lobby_bg.svg", 0, 0, 640, 480));
    f.art.push_back(piece("lobby/balance_panel.svg", kBalanceX, kBalanceY, kBalanceW, kBalanceH));

    f.children.push_back(child("LobbyBonusBtn", "bonus_btn_mc", kBonusX, kBonusY));
    f.children.push_back(child("LobbyBonusHit", "button_bonus_mc", kBonusX, kBonusY));
    f.children.push_back(child("LobbyAllIn", "allin_mc", kAllInX, kAllInY));
    f.children.push_back(child("LobbyArrowLeft", "button_left_mc", 12, kArrowY));
    f.children.push_back(child("LobbyArrowRight", "button_right_mc", 640 - 12 - kArrowW, kArrowY));
    f.children.push_back(child("LobbyTilesFrame", "buttons_frame_mc", 0, 0));
    ChildDesc quit = child("LobbyQuitPanel", "quit_mc", 0, 0);
    quit.visible = false;
    f.children.push_back(quit);

    f.texts.push_back(text("title_txt", 180, 16, 280, style(24, kGold), "VARENTO SLOTS"));
    f.texts.push_back(text("balance_label_txt", kBalanceX + 10, kBalanceY + 5, kBalanceW - 20,
                           style(12, kPaleGold, TextAlign::Left), "BALANCE"));
    // The currency stands on the caption line so that the amount has the whole
    // inset: the largest balance, "214748364.70", fits it on one line.
    f.texts.push_back(text("currency_txt", kBalanceX + 10, kBalanceY + 5, kBalanceW - 20,
                           style(12, kPaleGold, TextAlign::Right), "CHP"));
    f.texts.push_back(text("balance_txt", kBalanceX + 12, kBalanceY + 30, kBalanceW - 28,
                           style(23, kGold, TextAlign::Right), "0.00"));
    f.texts.push_back(text("choose_txt", 60, 186, 520, style(16, kPaleGold), "CHOOSE YOUR GAME"));
    f.texts.push_back(text("footer_txt", 90, 444, 460, style(12, kDimGold, TextAlign::Center, false),
                           "PLAY FOR FUN  \u2022  CREDITS HAVE NO CASH VALUE"));
    return single("GameSelectorMc", f);
}

}  // namespace

void registerLobbyPageArt() {
    ClipRegistry::define(bonusButton());
    ClipRegistry::define(bonusHit());
    ClipRegistry::define(allIn());
    ClipRegistry::define(arrow("LobbyArrowLeft", "lobby/arrow_left.svg"));
    ClipRegistry::define(arrow("LobbyArrowRight", "lobby/arrow_right.svg"));
    ClipRegistry::define(container("LobbyTilesFrame"));
    ClipRegistry::define(quitButton("LobbyQuitButton", "lobby/quit_btn.svg", "QUIT"));
    ClipRegistry::define(quitButton("LobbyStayButton", "lobby/stay_btn.svg", "PLAY ON"));
    ClipRegistry::define(quitPanel());
    // The keyboard's highlight on the card bonus and All In.
    ClipRegistry::define(focusRing("LobbyBonusRing", kBonusW, kBonusH));
    ClipRegistry::define(focusRing("LobbyAllInRing", kAllInW, kAllInH));
    ClipRegistry::define(page());
}

}  // namespace vs
