#pragma once
// What a clip class draws, frame by frame: the carried art that the registry
// turns into clips by class name. Units are the clip's own drawing units.

#include <string>
#include <vector>

namespace vs {

struct Color {
    unsigned char r = 255, g = 255, b = 255, a = 255;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    double size = 16;           // font size in drawing units
    bool bold = false;
    bool mono = false;
    Color color{255, 255, 255, 255};
    TextAlign align = TextAlign::Left;
    bool shadow = false;        // a dark drop shadow for legibility over art
    bool fit = false;           // one line: a text wider than its box is drawn smaller, never wrapped
};

// A vector drawing (SVG file under assets/art/) placed in the frame.
// alpha, scale and rotation let one drawing make an animation over frames
// without rasterising anything again (the texture is only modulated).
struct ArtPiece {
    std::string svg;            // path relative to assets/art, e.g. "lobby/tile_10.svg"
    double x = 0, y = 0;        // top-left corner in drawing units
    double w = 0, h = 0;        // drawn size in drawing units
    double alpha = 1.0;
    double scale = 1.0;         // about the piece's centre
    double rotation = 0.0;      // degrees, about the centre
};

// A child clip placed on a frame, made by its class name.
struct ChildDesc {
    std::string className;
    std::string name;           // instance name ("status_mc"); may be empty
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    bool visible = true;
    int frame = 1;              // frame the new child starts on (it is stopped there)
};

// A text field placed on a frame.
struct TextDesc {
    std::string name;           // instance name ("message_txt")
    double x = 0, y = 0, w = 100, h = 20;
    TextStyle style;
    std::string text;           // initial text
};

// A plain filled rectangle (backgrounds, hit areas); alpha 0 makes an invisible hit area.
struct RectPiece {
    double x = 0, y = 0, w = 0, h = 0;
    Color color{0, 0, 0, 0};
    double radius = 0;
};

struct FrameDesc {
    std::string label;          // frame label, e.g. "f1" (may be empty)
    std::vector<RectPiece> rects;      // drawn first
    std::vector<ArtPiece> art;         // then the drawings
    std::vector<ChildDesc> children;   // then the children, in this order (z order)
    std::vector<TextDesc> texts;       // text fields on top
    bool stop = false;          // playback stops when it reaches this frame
};

struct ClipClass {
    std::string name;
    std::vector<FrameDesc> frames;  // frame 1 is frames[0]; at least one
    bool playing = false;           // a new clip plays from frame 1 instead of standing
};

}  // namespace vs
