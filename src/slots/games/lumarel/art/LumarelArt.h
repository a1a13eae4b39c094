#pragma once
// Clip classes of the Lumarel game: page, symbols, double-up panel, info pages.

namespace vs {
void registerLumarelArt();
}  // namespace vs
