#pragma once
// Clip classes of the Dukarim game: page, symbols, double-up panel, info pages.

namespace vs {
void registerDukarimArt();
}  // namespace vs
