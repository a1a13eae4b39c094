#pragma once
// Defines every page class the frame can open, once, before the frame is built.

namespace vs {
void registerAllPages();
}  // namespace vs
