/*
 * Turns presses on the control buttons into control indexes for the page's listener. A press
 * stores the button and the time; the release measures the hold and passes i or i + 10 to
 * ctrlInput, which checks the gate again and calls the listener. The mask, the named blockings and
 * the bank switch together decide whether a button is usable. Changing one of them through its
 * method ends in updateCtrlBtns, which redraws the bank and forgets a press in progress.
 */
#include "client/InputInterface.h"

#include <cassert>
#include <utility>

#include "client/Log.h"
#include "platform/core/Services.h"

namespace vs {

namespace {
constexpr int kStatusDark = 1;
constexpr int kStatusLit = 2;
constexpr int kStatusPressed = 3;
// The caption clip shows button i's whole caption on frame i + 1 and its
// second function alone on frame kSecondOnlyFrames + i + 1.
constexpr int kSecondOnlyFrames = 10;

Clip& statusOf(const Clip::Ptr& btn) { return btn->require("status_mc"); }
Clip& captionOf(const Clip::Ptr& btn) { return btn->require("text_mc"); }
}  // namespace

InputInterface::InputInterface(std::vector<Clip::Ptr> ctrlBtns, std::int64_t stickTime)
    : _ctrlBtns(std::move(ctrlBtns)), ctrlBtnStickTime(stickTime), _captions(_ctrlBtns.size(), Caption::full) {
    Log::write("InputInterface->(ctrlBtns, stickTime: " + std::to_string(stickTime) + ")");
    for (int i = 0; i < static_cast<int>(_ctrlBtns.size()); ++i) {
        Clip& btn = *_ctrlBtns[i];
        // Both inner clips are part of the button's contract; a drawing without
        // them is a broken build, not something to limp along with.
        captionOf(_ctrlBtns[i]).gotoAndStop(i + 1);
        statusOf(_ctrlBtns[i]);
        // The handlers hold a raw this, so the bank must stay at the same address for as long as
        // the clips can call them.
        btn.onMouseDown = [this, i] { ctrlBtnOnPress(i); };
        btn.onClick = [this, i] { ctrlBtnOnRelease(i); };
        btn.onMouseOut = [this, i] { ctrlBtnOnRollOut(i); };
    }
    disableCtrlBtns();
}

void InputInterface::ctrlInput(int index) {
    if (isCtrlBlocked() || !_ctrlBtnsEnabled[index]) return;
    Log::write("InputInterface->ctrlInputListener(index = " + std::to_string(index) + ")");
    // The listener may switch pages, which installs a new listener while this
    // one is still running: call a copy so the running one stays alive.
    auto listener = ctrlInputListener;
    if (listener) listener(index);
}

void InputInterface::setCtrlBtnsEnabled(const ControlMask& mask) {
    Log::write("InputInterface->setCtrlBtnsEnabled(keys = " + mask.joined() + ")");
    _ctrlBtnsEnabled = mask;
    updateCtrlBtns();
}

void InputInterface::disableCtrlBtns() {
    Log::write("InputInterface->disableCtrlBtns()");
    _ctrlBtnsEnabled = ControlMask::allOff();
    updateCtrlBtns();
}

// Names form a set: blocking twice under one name counts once and a single unblock lifts it, while
// unblocking an unknown name changes nothing. Controls pass again when the last name is gone.
void InputInterface::setCtrlBlocking(const std::string& name, bool block) {
    Log::write("InputInterface->setCtrlBlocking(name = " + name + ", block = " + (block ? "true" : "false") +
               ")");
    if (block) {
        _ctrlBlocking.insert(name);
    } else {
        _ctrlBlocking.erase(name);
    }
    updateCtrlBtns();
}

void InputInterface::clearCtrlBlocking() {
    Log::write("InputInterface->clearCtrlBlocking()");
    _ctrlBlocking.clear();
    updateCtrlBtns();
}

bool InputInterface::isCtrlBlocked() const {
    Log::write("InputInterface->isCtrlBlocked()");
    // The override leaves the names in place, so they block again once it is switched off.
    if (stopCtrlBlocking) return false;
    return !_ctrlBlocking.empty();
}

void InputInterface::enableButtons() {
    _buttonsEnabled = true;
    updateCtrlBtns();
}

void InputInterface::disableButtons() {
    _buttonsEnabled = false;
    updateCtrlBtns();
}

bool InputInterface::isUsable(int button) const {
    if (button < 0 || button >= static_cast<int>(_ctrlBtns.size())) return false;
    // A button counts as usable when either of its functions is on. With just 13 on in the mask,
    // button 3 lights up; a short press then gives 3, which ctrlInput drops, and a long one gives
    // 13, which passes.
    return !isCtrlBlocked() && (_ctrlBtnsEnabled[button] || _ctrlBtnsEnabled[button + 10]) && _buttonsEnabled;
}

void InputInterface::setCaption(int button, Caption caption) {
    _captions.at(static_cast<std::size_t>(button)) = caption;
    Clip& text = captionOf(_ctrlBtns.at(static_cast<std::size_t>(button)));
    // Button 3 shows frame 4 for its full caption and frame 14 for its second function; with
    // Caption::none it stands on frame 4, hidden.
    text.gotoAndStop(button + 1 + (caption == Caption::secondOnly ? kSecondOnlyFrames : 0));
    text.setVisible(captionShown(button));
}

bool InputInterface::captionShown(int button) const { return _buttonsEnabled && caption(button) != Caption::none; }

void InputInterface::updateCtrlBtns() {
    Log::write("InputInterface->updateCtrlBtns()");
    // Dropping the press here means that a hold begun under the old gate cannot act under the new
    // one.
    ctrlBtnIndex = -1;
    ctrlBtnPressedTime = -1;
    for (int i = 0; i < static_cast<int>(_ctrlBtns.size()); ++i) {
        const bool lit = isUsable(i);
        statusOf(_ctrlBtns[i]).gotoAndStop(lit ? kStatusLit : kStatusDark);
        _ctrlBtns[i]->handCursor = lit;
        captionOf(_ctrlBtns[i]).setVisible(captionShown(i));
    }
}

void InputInterface::ctrlBtnOnPress(int i) {
    Log::write("InputInterface->ctrlBtnOnPress(index = " + std::to_string(i) + ")");
    if (!isUsable(i)) return;
    // Press 2, then 5: the index stays 2 and the time becomes -1, so the first release does
    // nothing and its reset leaves -1 for the other.
    if (ctrlBtnIndex != -1) {
        // A second button while one is held: neither release may act.
        ctrlBtnPressedTime = -1;
    } else {
        ctrlBtnIndex = i;
        ctrlBtnPressedTime = loop().nowMs();
    }
    statusOf(_ctrlBtns[i]).gotoAndStop(kStatusPressed);
}

void InputInterface::ctrlBtnOnRelease(int i) {
    Log::write("InputInterface->ctrlBtnOnRelease(index = " + std::to_string(i) + ")");
    // Read before updateCtrlBtns, which sets the time back to -1.
    const std::int64_t t = ctrlBtnPressedTime;
    updateCtrlBtns();
    if (!isUsable(i) || t == -1) return;
    const std::int64_t held = loop().nowMs() - t;
    // The limit itself is still a short press: with a stick time of 2000, a hold of 2000 ms on
    // button 3 gives 3 and one of 2001 ms gives 13.
    ctrlInput(held > ctrlBtnStickTime ? i + 10 : i);
}

// Leaving a button cancels the press, so letting go afterwards finds no start time and sends
// nothing.
void InputInterface::ctrlBtnOnRollOut(int i) {
    Log::write("InputInterface->ctrlBtnOnRollOut(index = " + std::to_string(i) + ")");
    updateCtrlBtns();
}

}  // namespace vs
