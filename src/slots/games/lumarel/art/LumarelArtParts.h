#pragma once
// The pieces registerLumarelArt() puts together, one file each.

#include <string>

namespace vs::lumarel_art {

constexpr int kSymbolCount = 13;
constexpr int kWildSymbol = 11;
constexpr int kBonusSymbol = 12;

// The class that draws symbol s and plays its win animation ("LumarelSymbolAnim<s>").
std::string symbolAnimClass(int symbol);

void defineSymbols();
void definePage();
void defineGamble();
void defineInfoPages();

}  // namespace vs::lumarel_art
