#pragma once
// Clip classes of the Fervelo game: page, symbols, double-up panel, info pages.

namespace vs {
void registerFerveloArt();
}  // namespace vs
