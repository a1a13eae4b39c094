#pragma once
// Blending a 32-bit ARGB drawing with its own alpha onto 32-bit RGB pixels,
// to the bit as SDL's software blitter does it, but eight pixels at a time:
// the copy that most of a frame's time goes to (symbols over their reels).
// SDL's blitter rounds one of two ways depending on how it was built; the one
// in use is found by blending a test pattern both ways, and when neither
// matches the caller keeps to SDL's own blit.

#include <cstdint>

struct SDL_Surface;

namespace vs {

enum class BlendRounding {
    none,     // neither matches: blend through SDL
    split,    // each term shifted on its own: (s * a >> 8) + (d * (255 - a) >> 8)
    packed,   // d + ((s - d) * a >> 8), two channels per 32-bit word
};

// Which rounding SDL's blit of an ARGB8888 surface with blend mode BLEND onto
// an RGB888 one uses in this process.
BlendRounding sdlBlendRounding();

// Blends n pixels of src over dst (RGB only: what dst keeps in its fourth byte
// is not defined).
void blendRow(const std::uint32_t* src, std::uint32_t* dst, int n, BlendRounding rounding);

}  // namespace vs
