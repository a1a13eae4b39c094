#pragma once
// Clip classes shared by the slot games: pay lines, bet markers, message clip.

namespace vs {
void registerSlotsArt();
}  // namespace vs
