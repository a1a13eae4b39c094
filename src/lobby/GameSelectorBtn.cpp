#include "lobby/GameSelectorBtn.h"

#include "client/GameClient.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

GameSelectorBtn::GameSelectorBtn(GameClient& holder, int gameId, int frame, bool comingSoon)
    : view(ClipRegistry::make("GameSelectorBtn")), gameId(gameId), holder(holder), comingSoon(comingSoon) {
    showFrame(frame);
    if (!comingSoon) {
        view->handCursor = true;
        // Bypasses the control mask on purpose: the tile is the lobby's own way in.
        view->onClick = [this] { this->holder.initGame(this->gameId); };
    }
}

void GameSelectorBtn::showFrame(int frame) {
    view->gotoAndStop(frame);
    // A frame change may rebuild the children a frame places; their state is ours.
    applyChildren();
}

void GameSelectorBtn::applyChildren() {
    view->require("coming_soon_mc").setVisible(comingSoon);
    Clip& image = view->require("game_image_mc");
    if (gameId >= 1 && gameId <= image.totalFrames()) image.gotoAndStop(gameId);
}

}  // namespace vs
