/*
 * Shows one card and plays its turn. turn() starts the clip and hooks its frame event; onFrame
 * then sets the face on each frame and, at the last one, stops, unhooks itself and runs the
 * callback.
 */
#include "lobby/CardsBonusCard.h"

#include "platform/display/ClipRegistry.h"

namespace vs {

CardsBonusCard::CardsBonusCard(int position, int valueIndex) : position(position), valueIndex(valueIndex) {
    view = ClipRegistry::make("CardsBonusCard");
    view->setName("card_" + std::to_string(position));
    view->gotoAndStop(1);
}

// Both handlers may capture a card or page that the view could outlive.
CardsBonusCard::~CardsBonusCard() {
    view->onEnterFrame = nullptr;
    view->onClick = nullptr;
}

void CardsBonusCard::turn(std::function<void()> onTurned) {
    onTurned_ = std::move(onTurned);
    turning_ = true;
    view->gotoAndPlay(2);
    view->onEnterFrame = [this] { onFrame(); };
    onFrame();
}

void CardsBonusCard::showValue() {
    if (view->currentFrame() < kFaceFrame) return;
    // The face is placed anew when the turn reaches it, so it is set on every frame.
    view->require("card_mc").require("multiplier_mc").gotoAndStop(valueIndex + 1);
}

void CardsBonusCard::onFrame() {
    showValue();
    if (view->currentFrame() < view->totalFrames()) return;
    view->stop();
    view->onEnterFrame = nullptr;
    turning_ = false;
    // Moved out first, so the callback may start another turn without its own callback being
    // cleared.
    auto done = std::move(onTurned_);
    onTurned_ = nullptr;
    if (done) done();
}

}  // namespace vs
