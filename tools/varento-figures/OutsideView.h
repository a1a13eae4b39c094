#pragma once
// The figures as a player meets them, taken from outside the game's process:
// the real game binary started full screen on a private Xvfb again and again,
// the X screen watched (Xvfb's framebuffer file, mapped) from the exec until
// the lobby's pixels are there; then one run played with keys sent to its
// window, its resident memory and CPU read from /proc. A small window manager
// here grants the game's full-screen request, as a desktop's would.

#include <string>
#include <vector>

namespace vs::figures {

struct OutsideOptions {
    std::string game;  // the game's binary
    int width = 1920, height = 1080;
    int starts = 5;            // timed start-ups (after one that takes the lobby's picture)
    double playSeconds = 20;   // spins and takes, one every 2.5 s; each game's, when every game is played
    // The lobby's game played, from 1; 0: every game in turn. The play first
    // visits the card bonus's page; it tries the double-up every fifth step,
    // and each game's play ends with its info pages.
    int playGame = 1;
};

struct OutsideFigures {
    std::vector<double> startupMs;  // exec to the lobby on screen, each start
    double lobbyRssMb = 0;
    double playRssMb = 0, playPeakMb = 0;  // after the spins; the peak over the whole run
    double playCpuPercent = 0;             // the whole process, while spinning and taking
    int spins = 0;
    int games = 0;
    std::string peakWhere;  // what was played when the resident memory was the highest seen
    std::string error;  // empty: the figures hold
};

OutsideFigures measureOutside(const OutsideOptions& options);

}  // namespace vs::figures
