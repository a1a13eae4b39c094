#pragma once
// The control bank: ten control buttons beside the game screen and the one gate
// through which every page's controls pass (mask, named blockings, long press).

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "client/ControlMask.h"
#include "platform/display/Clip.h"

namespace vs {

// What a control button's caption shows: both of its functions, only its
// second one (the double-up's colour on a line button of a game without a
// line choice), or nothing.
enum class Caption { full, secondOnly, none };

class InputInterface {
public:
    // ctrlBtns: the ten MainCtrlBtn clips by number; stickTime in ms (2000).
    InputInterface(std::vector<Clip::Ptr> ctrlBtns, std::int64_t stickTime);

    void ctrlInput(int index);
    void setCtrlBtnsEnabled(const ControlMask& mask);
    void disableCtrlBtns();
    void setCtrlBlocking(const std::string& name, bool block);
    void clearCtrlBlocking();
    bool isCtrlBlocked() const;
    void enableButtons();
    void disableButtons();

    // Pointer steps of button i (also driven by the keyboard).
    void ctrlBtnOnPress(int i);
    void ctrlBtnOnRelease(int i);
    void ctrlBtnOnRollOut(int i);

    bool stopCtrlBlocking = false;
    std::function<void(int)> ctrlInputListener;

    const ControlMask& ctrlBtnsEnabled() const { return _ctrlBtnsEnabled; }
    const std::set<std::string>& ctrlBlocking() const { return _ctrlBlocking; }
    bool buttonsEnabled() const { return _buttonsEnabled; }
    const std::vector<Clip::Ptr>& ctrlBtns() const { return _ctrlBtns; }
    bool isUsable(int button) const;

    // A caption shows only where its button does something: with the bank
    // switched off no button shows one, and a page hides what its buttons
    // never do. The captions go back to full when the page goes.
    void setCaption(int button, Caption caption);
    Caption caption(int button) const { return _captions.at(static_cast<std::size_t>(button)); }
    // The caption is on screen (the bank is on and the button has one).
    bool captionShown(int button) const;

private:
    void updateCtrlBtns();
    std::vector<Clip::Ptr> _ctrlBtns;
    ControlMask _ctrlBtnsEnabled;
    std::int64_t ctrlBtnStickTime;
    std::set<std::string> _ctrlBlocking;
    int ctrlBtnIndex = -1;
    std::int64_t ctrlBtnPressedTime = -1;
    bool _buttonsEnabled = true;
    std::vector<Caption> _captions;
};

}  // namespace vs
