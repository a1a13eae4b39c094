#pragma once
// Clip classes of the Varento game: page, symbols, double-up panel, info pages.

namespace vs {
void registerVarentoArt();
}  // namespace vs
