#pragma once

namespace vs {
// Clip classes of the gamble page.
void registerGambleBonusArt();
}  // namespace vs
