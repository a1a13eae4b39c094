#pragma once
// One game tile of the lobby: the game's picture, or a coming-soon sign on a
// slot without a game. A click on a real tile opens its game directly.

#include "platform/display/Clip.h"

namespace vs {

class GameClient;

class GameSelectorBtn {
public:
    GameSelectorBtn(GameClient& holder, int gameId, int frame, bool comingSoon);

    Clip::Ptr view;
    int gameId;
    GameClient& holder;
    bool comingSoon;

    // Frame 1 plain, 2 highlighted.
    void showFrame(int frame);

private:
    void applyChildren();
};

}  // namespace vs
