#pragma once

namespace vs {
// Clip classes of the card-pick bonus page.
void registerCardsBonusArt();
}  // namespace vs
