#pragma once
// Small builders that keep the clip class tables of the slot art readable.

#include <string>

#include "platform/display/ClipClass.h"

namespace vs::artkit {

constexpr Color rgb(unsigned hex, unsigned char a = 255) {
    return Color{static_cast<unsigned char>((hex >> 16) & 0xff), static_cast<unsigned char>((hex >> 8) & 0xff),
                 static_cast<unsigned char>(hex & 0xff), a};
}

// Palette shared by the slot screens.
constexpr Color kGold = rgb(0xffd75a);
constexpr Color kPaleGold = rgb(0xffeeb0);
constexpr Color kWhite = rgb(0xffffff);
constexpr Color kCream = rgb(0xfff6dc);
constexpr Color kRed = rgb(0xff4040);
constexpr Color kDark = rgb(0x1a0b2e);

inline TextStyle style(double size, Color color, TextAlign align = TextAlign::Center, bool bold = true,
                       bool shadow = true) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.align = align;
    s.bold = bold;
    s.shadow = shadow;
    return s;
}

inline ArtPiece art(const std::string& svg, double x, double y, double w, double h, double alpha = 1.0,
                    double scale = 1.0, double rotation = 0.0) {
    ArtPiece a;
    a.svg = svg;
    a.x = x;
    a.y = y;
    a.w = w;
    a.h = h;
    a.alpha = alpha;
    a.scale = scale;
    a.rotation = rotation;
    return a;
}

inline RectPiece rect(double x, double y, double w, double h, Color c, double radius = 0) {
    RectPiece r;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    r.color = c;
    r.radius = radius;
    return r;
}

inline TextSpec text(const std::string& name, double x, double y, double w, double h, const TextStyle& st,
                     const std::string& initial = "") {
    TextSpec t;
    t.name = name;
    t.x = x;
    t.y = y;
    t.w = w;
    t.h = h;
    t.style = st;
    t.text = initial;
    return t;
}

// A printed label: a text field without an instance name.
inline TextSpec label(const std::string& words, double x, double y, double w, double h, const TextStyle& st) {
    return text("", x, y, w, h, st, words);
}

inline ChildSpec child(const std::string& cls, const std::string& name, double x = 0, double y = 0,
                       double scale = 1.0, bool visible = true, int frame = 1) {
    ChildSpec c;
    c.className = cls;
    c.name = name;
    c.x = x;
    c.y = y;
    c.scaleX = scale;
    c.scaleY = scale;
    c.visible = visible;
    c.frame = frame;
    return c;
}

// A text field placed as a child, so that it can sit below later children in
// z order (frame text fields are always drawn above every child). It defines a
// factory class "<owner>.<name>" that makes the field at its own origin.
ChildSpec placedText(const std::string& owner, const TextSpec& spec);

// A class of one frame, stopped.
ClipClass single(const std::string& name, FrameSpec frame);

}  // namespace vs::artkit
