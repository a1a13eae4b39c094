#pragma once
// The constant table set of one slot game class: symbols, pays, lines, draw
// weights, presentation and timing. Pure data; the rules that read it live in
// GameRules and the game's own rules class.

#include <array>
#include <string>
#include <vector>

namespace vs {

// The placed elements a game's page may lack; every other named element of the
// reference page is there. The page and its art both follow these.
struct PagePlacement {
    bool lineTexts = true;        // bet_line_txt and lines_bet_txt
    bool lineBetMarkers = true;   // lines_bet_mc
    bool bonusMessages = true;    // main_bonus_message_mc and red_bonus_message_mc
};

struct GameTables {
    std::string name;  // "Lumarel": every class, timer and blocking name starts with it
    int reels = 5;
    int rows = 3;
    int positions() const { return reels * rows; }
    int symbolCount() const { return static_cast<int>(payTable.size()); }

    int wildSlotIndex = -1;     // -1: the game has no wild
    int bonusSlotIndex = -1;    // -1: no bonus symbol
    int scatterSlotIndex = -1;  // the symbol paid anywhere on the screen; -1: none
    int freeGames = 0;          // free games per trigger; 0: the game has no free games
    int bonusMulti = 1;         // factor of every free-game win
    int bonusSlotAdd = 0;       // bonus entries only free games reach (reference family)
    int bonusDistribution = 0;  // extra bonus entries of the free-games draw (bonus-wild family)

    // Row = symbol, column = run length - 1. Games that pay a single value per
    // symbol keep it in column 0.
    std::vector<std::array<int, 5>> payTable;
    // Row = pay line - 1; entry r = the screen row crossed on reel r.
    std::vector<std::array<int, 5>> payLines;
    std::vector<int> distributionArray;           // draw weight per symbol
    std::vector<int> topSlotsDistributionArray;   // extra weight of a reel's top symbol
    int randTopSlot = 0;                          // percentage threshold for a top symbol
    std::vector<int> prevalentDistributionArray;  // extra weight of a reel's prevalent symbol
    int prevalencePercentage = 0;

    double noWinDivisor = 131;

    std::vector<int> combsTimeouts;        // ms per presentation cue
    std::vector<std::string> combsSounds;  // cue names; the sound is "Sound" + name
    // Per symbol, per run length - 1: index into combsTimeouts/combsSounds, -1 where
    // nothing pays. Single-value games keep their cue in column 0.
    std::vector<std::array<int, 5>> combsTimeoutIndexes;
    std::array<int, 3> ringCueIndexes{};   // cues before a win of >= 100, >= 1000, >= 10000

    std::vector<int> stopScrollingArray;
    std::vector<int> scrollingReverseArray;
    int scrollStepY = 50;
    int slotDeltaX = 14;
    int slotWidth = 100;
    int slotHeight = 100;
    int stopScrollingAdd = 0;
    std::string addScrollSound;
    int addScrollSoundInterval = 40;

    int takeVolume = 9;
    // The big-win moment after a round's presentation: a win of at least entry
    // k times the round's total bet shows level k + 1 ("BIG WIN", "SUPER WIN",
    // "MEGA WIN"), ascending; empty: the game shows none.
    std::vector<int> bigWinMultiples = {15, 30, 60};
    int waitShowBonusTimeout = 0;
    int waitHideBonusTimeout = 0;
    std::string bonusStartCue;  // free games won ("SoundLMBonusStart"); "" without free games
    std::string bonusEndCue;    // the bonus is over
    int waitContinueGambleTimeout = 600;
    int gambleAnnimationTotalFrames = 12;
    int infoPageAnimationTotalFrames = 12;
    std::vector<std::string> infoPagesClass;

    std::vector<int> selectableLines;  // the line counts the line buttons choose
    int startLines = 9;
    bool fixedLines = false;           // lines always read startLines

    PagePlacement placed;

    // Art names built from the game's name.
    std::string gameClass() const { return name + "Game"; }
    std::string slotClass() const { return name + "Slot"; }
    // The info page of the last rounds, after the game's own pages.
    std::string lastGamesClass() const { return name + "LastGames"; }
    std::string gambleClass() const { return name + "Gamble"; }
    std::string propertiesClass() const { return name + "Properties"; }
    // Timer or blocking name: the game's name first ("LumarelTakeWin").
    std::string named(const std::string& suffix) const { return name + suffix; }
};

}  // namespace vs
