#pragma once
// Stand-in pages for the pages that are not in the build yet: a game page that
// names its game and returns to the lobby through control 0, and card-bonus and
// gamble pages that return to the lobby on a click. A real page defined under
// the same class name always wins over its stand-in.

#include <string>

#include "client/ControlMask.h"
#include "client/Page.h"

namespace vs {

class GameClient;

class PlaceholderPage : public Page {
public:
    // gamePage: the frame's bank works and control 0 leaves; otherwise a click
    // on the page itself leaves (the bank is off on side pages).
    PlaceholderPage(GameClient& holder, const std::string& title, bool gamePage);
    static const ControlMask mask;
    GameClient& holder;
};

void registerPlaceholderPages();

}  // namespace vs
