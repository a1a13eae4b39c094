#pragma once
// Small builders that keep the clip class tables of the slot art readable:
// the client kit's, with what the slot animations add.

#include <string>

#include "client/art/ArtBuild.h"
#include "platform/display/ClipClass.h"

namespace vs::artkit {

constexpr Color rgb(unsigned hex, unsigned char a = 255) { return artbuild::hex(hex, a); }

// Palette shared by the slot screens.
constexpr Color kGold = rgb(0xffd75a);
constexpr Color kPaleGold = rgb(0xffeeb0);
constexpr Color kWhite = rgb(0xffffff);
constexpr Color kCream = rgb(0xfff6dc);
constexpr Color kRed = rgb(0xff4040);
constexpr Color kDark = rgb(0x1a0b2e);

using artbuild::style;

// A drawing, with the scale and turn the slot animations use.
inline ArtPiece art(const std::string& svg, double x, double y, double w, double h, double alpha = 1.0,
                    double scale = 1.0, double rotation = 0.0) {
    ArtPiece a = artbuild::piece(svg, x, y, w, h, alpha);
    a.scale = scale;
    a.rotation = rotation;
    return a;
}

using artbuild::rect;

// A text field of a given height (the client kit makes it one line high).
inline TextDesc text(const std::string& name, double x, double y, double w, double h, const TextStyle& st,
                     const std::string& initial = "") {
    TextDesc t = artbuild::text(name, x, y, w, st, initial);
    t.h = h;
    return t;
}

// A printed label: a text field without an instance name.
inline TextDesc label(const std::string& words, double x, double y, double w, double h, const TextStyle& st) {
    return text("", x, y, w, h, st, words);
}

inline ChildDesc child(const std::string& cls, const std::string& name, double x = 0, double y = 0,
                       double scale = 1.0, bool visible = true, int frame = 1) {
    ChildDesc c = artbuild::child(cls, name, x, y);
    c.scaleX = scale;
    c.scaleY = scale;
    c.visible = visible;
    c.frame = frame;
    return c;
}

// A text field placed as a child, so that it can sit below later children in
// z order (frame text fields are always drawn above every child). It defines a
// factory class "<owner>.<name>" that makes the field at its own origin.
ChildDesc placedText(const std::string& owner, const TextDesc& desc);

// A class of one frame, stopped.
ClipClass single(const std::string& name, FrameDesc frame);

// A labelled stop frame that holds a looping child: the frame stays put while
// the child plays on by itself, so labels never run into each other.
inline FrameDesc loopFrame(const std::string& frameLabel, const std::string& loopClass, const std::string& name) {
    FrameDesc f;
    f.label = frameLabel;
    f.stop = true;
    f.children.push_back(child(loopClass, name));
    return f;
}

}  // namespace vs::artkit
