#pragma once
// Defines every clip class the app carries, once, before anything is made.

namespace vs {
void registerAllArt();
}  // namespace vs
