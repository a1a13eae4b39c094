#pragma once
// Small builders for clip class descs, so the art files read as layout
// tables rather than field-by-field struct filling.

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/ClipClass.h"

namespace vs::artbuild {

constexpr Color hex(unsigned rgb, unsigned char a = 255) {
    return Color{static_cast<unsigned char>((rgb >> 16) & 0xff), static_cast<unsigned char>((rgb >> 8) & 0xff),
                 static_cast<unsigned char>(rgb & 0xff), a};
}

// A name as drawn words show it: "Lumarel" gives "LUMAREL".
inline std::string capitals(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Palette shared by the frame and the lobby.
inline const Color kGold = hex(0xffd54a);
inline const Color kPaleGold = hex(0xffe9a8);
inline const Color kDimGold = hex(0xc8a868);
inline const Color kWhite = hex(0xffffff);
inline const Color kMuted = hex(0xa898b4);

inline TextStyle style(double size, Color color, TextAlign align = TextAlign::Center, bool bold = true,
                       bool shadow = true) {
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.color = color;
    s.align = align;
    s.shadow = shadow;
    return s;
}

// A text box one line high, so the text sits the same whether the renderer
// aligns it to the top or the middle of the box.
inline TextDesc text(std::string name, double x, double y, double w, TextStyle st, std::string initial = "") {
    TextDesc t;
    t.name = std::move(name);
    t.x = x;
    t.y = y;
    t.w = w;
    t.h = st.size * 1.25;
    t.style = st;
    t.text = std::move(initial);
    return t;
}

inline ArtPiece piece(std::string svg, double x, double y, double w, double h, double alpha = 1.0) {
    ArtPiece p;
    p.svg = std::move(svg);
    p.x = x;
    p.y = y;
    p.w = w;
    p.h = h;
    p.alpha = alpha;
    return p;
}

inline ChildDesc child(std::string className, std::string name, double x = 0, double y = 0) {
    ChildDesc c;
    c.className = std::move(className);
    c.name = std::move(name);
    c.x = x;
    c.y = y;
    return c;
}

inline RectPiece rect(double x, double y, double w, double h, Color c, double radius = 0) {
    return RectPiece{x, y, w, h, c, radius};
}

// A class of one frame.
inline ClipClass single(std::string name, FrameDesc frame) {
    ClipClass cls;
    cls.name = std::move(name);
    cls.frames.push_back(std::move(frame));
    return cls;
}

// A button of a panel over the frame (the splash's account panel, the
// question before quitting unsaved): its caption in one text field.
constexpr double kPanelButtonW = 180, kPanelButtonH = 56;
inline ClipClass panelButton(std::string name, std::string captionField, double captionSize, std::string caption) {
    FrameDesc f;
    f.art.push_back(piece("frame/panel_button.svg", 0, 0, kPanelButtonW, kPanelButtonH));
    f.texts.push_back(text(std::move(captionField), 8, 15, kPanelButtonW - 16, style(captionSize, kWhite),
                           std::move(caption)));
    return single(std::move(name), f);
}

// An empty container: pages and buttons are put into it at run time.
inline ClipClass container(std::string name) { return single(std::move(name), FrameDesc{}); }

// The keyboard's highlight for a control of w x h: a gold ring that glows
// outwards, drawn just outside the control so it hides none of it.
inline ClipClass focusRing(std::string name, double w, double h) {
    struct Band {
        double outset, width;
        Color color;
    };
    const Band bands[] = {{11, 4, hex(0xffa020, 90)}, {7, 4, hex(0xffcc33)}, {3, 2, hex(0xfffbe8)}};
    FrameDesc f;
    for (const Band& b : bands) {
        const double x = -b.outset, y = -b.outset, bw = w + 2 * b.outset, bh = h + 2 * b.outset, t = b.width;
        f.rects.push_back(rect(x, y, bw, t, b.color));
        f.rects.push_back(rect(x, y + bh - t, bw, t, b.color));
        f.rects.push_back(rect(x, y + t, t, bh - 2 * t, b.color));
        f.rects.push_back(rect(x + bw - t, y + t, t, bh - 2 * t, b.color));
    }
    return single(std::move(name), f);
}

}  // namespace vs::artbuild
