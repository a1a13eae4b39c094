#include "platform/web/CanvasPresent.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdint>

namespace vs {

namespace {
// The image is made again only when the framebuffer moved or the module's
// memory grew (which replaces the buffer every view is over).
EM_JS(int, vs_canvas_put, (const void* pixels, int w, int h, const int* rects, int count), {
    const canvas = Module["canvas"];
    const s = Module["vsCanvasPut"] || (Module["vsCanvasPut"] = {});
    if (s.canvas !== canvas) {
        s.canvas = canvas;
        s.ctx = canvas ? canvas.getContext("2d") : null;
        s.image = null;
    }
    if (!s.ctx) return 0;
    if (!s.image || s.buffer !== HEAPU8.buffer || s.pixels !== pixels || s.w !== w || s.h !== h) {
        s.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
        s.buffer = HEAPU8.buffer;
        s.pixels = pixels;
        s.w = w;
        s.h = h;
    }
    for (let i = 0, r = rects >> 2; i < count; ++i, r += 4)
        s.ctx.putImageData(s.image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
    return 1;
});

EM_JS(int, vs_canvas_width, (), { const c = Module["canvas"]; return c ? c.width : 0; });
EM_JS(int, vs_canvas_height, (), { const c = Module["canvas"]; return c ? c.height : 0; });
}  // namespace

void canvasPixelSize(int& w, int& h) {
    w = vs_canvas_width();
    h = vs_canvas_height();
}

bool presentToCanvas(SDL_Surface* framebuffer, const SDL_Rect* rects, int count) {
    // R, G, B and a fourth byte that SDL leaves as it likes, in that order in
    // memory, rows without padding: what an ImageData reads.
    if (!framebuffer || !framebuffer->pixels || framebuffer->format->format != SDL_PIXELFORMAT_BGR888 ||
        framebuffer->pitch != framebuffer->w * 4)
        return false;
    if (count <= 0) return true;
    // The canvas takes the fourth byte as the pixel's opacity: made opaque.
    auto* pixels = static_cast<std::uint32_t*>(framebuffer->pixels);
    const SDL_Rect whole{0, 0, framebuffer->w, framebuffer->h};
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&rects[i], &whole, &r)) continue;
        for (int y = r.y; y < r.y + r.h; ++y) {
            std::uint32_t* row = pixels + static_cast<std::size_t>(y) * framebuffer->w + r.x;
            for (int x = 0; x < r.w; ++x) row[x] |= 0xff000000u;
        }
    }
    return vs_canvas_put(framebuffer->pixels, framebuffer->w, framebuffer->h, &rects[0].x, count) != 0;
}

}  // namespace vs
