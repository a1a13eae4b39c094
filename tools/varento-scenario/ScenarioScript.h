#pragma once
// A scenario script: one step per line, '#' starts a comment. Set-up lines
// (store, seed, size, server) come before the first other step.

#include <string>
#include <string_view>
#include <vector>

#include "lobby/GambleBonusRules.h"
#include "platform/core/Keys.h"
#include "slots/engine/DoubleUpRules.h"

namespace vs::scenario {

struct Step {
    int line = 0;              // 1-based line number in the script
    std::string source;        // the line as written
    std::string verb;
    std::vector<std::string> args;  // words after the verb
    std::string rest;          // everything after the first argument (expect-text, store)
};

struct Script {
    std::vector<Step> setup;
    std::vector<Step> steps;
};

// Parses a script; on a malformed line returns false with the message in error.
bool parseScript(const std::string& text, Script& out, std::string& error);

// The steps that choose outcomes, read from their words. The parser checks
// every such step with these, so the runner reads them without a failure.

// next-screen S0 .. S8|S14 [xN]: the symbols by position (reel x 3 + row) and
// how many spins in a row land on them.
struct ChosenScreen {
    std::vector<int> symbols;
    int times = 1;
};
bool readChosenScreen(const Step& step, ChosenScreen& out, std::string& error);
// next-chance U: the next pooled value, from 0 up to but not including 1.
bool readChance(const Step& step, double& out, std::string& error);
// next-card CARD: a card by its suit, as both gambles number it.
struct CardName {
    std::string_view name;
    doubleUp::Card inGame;   // the slot games' double-up
    gamble::Suit onPage;     // the gamble page
};
const CardName* findCard(std::string_view name);
// next-cards V0 .. V15: the card-pick bonus's values by grid position, read as
// the value indexes of the deal (equal values take their indexes in order).
bool readCardOrder(const Step& step, std::vector<int>& valueIndexes, std::string& error);
// key NAME: a key as the window delivers it, "ALT+" before the name for Alt
// held: 0 to 9, LEFT, RIGHT, UP, DOWN, ENTER, SPACE, ESCAPE, F11, M.
bool readKey(const Step& step, KeyEvent& out, std::string& error);

}  // namespace vs::scenario
