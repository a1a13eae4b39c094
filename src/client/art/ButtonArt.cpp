/*
 * Builds the clip class of a control button out of two child clips, one with the button's drawing
 * in three states and one with its captions. The two keep separate frame numbers, so the state and
 * the wording of a button change independently. Both parts are defined first, then the button that
 * names them as children.
 */
#include <array>

#include "client/art/ArtBuild.h"
#include "client/art/FrameArt.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

using namespace artbuild;

namespace {

constexpr double kW = 100, kH = 96;

// Frame 1 dark, 2 lit, 3 pressed: the order the control bank drives.
ClipClass status() {
    ClipClass cls;
    cls.name = "MainCtrlBtnStatus";
    for (const char* svg : {"frame/btn_dark.svg", "frame/btn_lit.svg", "frame/btn_pressed.svg"}) {
        FrameDesc f;
        f.art.push_back(piece(svg, 0, 0, kW, kH));
        cls.frames.push_back(f);
    }
    return cls;
}

struct Caption {
    const char* main;
    // Tested by its first character, so it must point to a string, if only an empty one.
    const char* sub;   // second function of the key, empty when none
    // Size of the main caption, and of the second function where that stands alone; under a main
    // caption the second function has a fixed size of 12.
    double size;
};

// Caption of button i on frame i + 1; its second function alone on frame
// 11 + i (blank for a button without one).
constexpr std::array<Caption, 10> kCaptions{{
    {"EXIT", "", 17},
    {"INFO", "", 17},
    {"1 LINE", "RED", 16},
    {"3 LINES", "", 16},
    {"5 LINES", "", 16},
    {"7 LINES", "", 16},
    {"9 LINES", "BLACK", 16},
    {"START", "TAKE", 17},
    {"BET", "GAMBLE", 17},
    {"MAX BET", "", 15},
}};

ClipClass captions() {
    ClipClass cls;
    cls.name = "MainCtrlBtnText";
    for (const Caption& c : kCaptions) {
        FrameDesc f;
        const bool twoLines = c.sub[0] != '\0';
        const TextStyle main = style(c.size, kWhite);
        // A lone caption is centred a little above the middle, counting a line as 1.25 times its
        // size: at size 17 the top is 48 - 2 - 10.625 = 35.375.
        const double mainY = twoLines ? 27 : kH / 2 - 2 - main.size * 1.25 / 2;
        f.texts.push_back(text("caption_txt", 4, mainY, kW - 8, main, c.main));
        if (twoLines) f.texts.push_back(text("subcaption_txt", 4, 51, kW - 8, style(12, hex(0xfff0c0)), c.sub));
        cls.frames.push_back(f);
    }
    for (const Caption& c : kCaptions) {
        FrameDesc f;
        const TextStyle sub = style(c.size, hex(0xfff0c0));
        if (c.sub[0] != '\0')
            f.texts.push_back(text("subcaption_txt", 4, kH / 2 - 2 - sub.size * 1.25 / 2, kW - 8, sub, c.sub));
        // Pushed even when blank, or later frames would shift: GAMBLE, of button 8, has to land on
        // frame 19.
        cls.frames.push_back(f);
    }
    return cls;
}

ClipClass button() {
    FrameDesc f;
    f.children.push_back(child("MainCtrlBtnStatus", "status_mc"));
    f.children.push_back(child("MainCtrlBtnText", "text_mc"));
    return single("MainCtrlBtn", f);
}

}  // namespace

void registerButtonArt() {
    ClipRegistry::define(status());
    ClipRegistry::define(captions());
    ClipRegistry::define(button());
}

}  // namespace vs
