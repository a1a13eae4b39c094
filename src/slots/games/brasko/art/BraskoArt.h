#pragma once
// Clip classes of the Brasko game: page, symbols, pay lines, double-up panel,
// pay-table page.

namespace vs {
void registerBraskoArt();
}  // namespace vs
