#pragma once
// Clip classes of the Tessaril game: page, symbols, multiplier panel and
// animation, double-up panel, info pages.

namespace vs {
void registerTessarilArt();
}  // namespace vs
