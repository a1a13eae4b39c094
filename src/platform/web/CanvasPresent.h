#pragma once
// Puts rectangles of a software-drawn window on the page's canvas. SDL's own
// route copies the whole framebuffer, pixel by pixel in JavaScript, into an
// image of its own and puts all of it on the canvas at every frame, however
// little changed; here the canvas's image is a view of the framebuffer in the
// module's memory, and only the rectangles given are put.

struct SDL_Rect;
struct SDL_Surface;

namespace vs {

// framebuffer: the window's surface that SDL's software renderer draws into.
// Returns false, having put nothing, where the surface or the page does not
// allow it (not 32-bit RGBA in memory order, no 2D canvas): SDL's own route
// is then the one to take.
bool presentToCanvas(SDL_Surface* framebuffer, const SDL_Rect* rects, int count);

// The canvas's own pixels (its width and height, not its size on the page):
// the size of a framebuffer that fills it. Zero without a canvas.
void canvasPixelSize(int& w, int& h);

}  // namespace vs
