#pragma once
// The second question before quitting while the latest balance is not
// stored ("PROGRESS IS NOT BEING SAVED"): quitting then would lose it, so the
// lobby's quit, and the window's close, ask again over whatever page shows.
// While it shows, Enter quits, Escape plays on, and nothing under it answers.

#include <functional>

#include "client/InputInterface.h"
#include "platform/core/Keys.h"
#include "platform/display/Clip.h"

namespace vs {

class UnsavedQuit {
public:
    // panel: the frame's drawing of the question; quit: what quitting does.
    UnsavedQuit(Clip& panel, InputInterface& bank, std::function<void()> quit);

    void ask();
    void dismiss();
    bool shown() const { return panel_.visible(); }
    // Takes every key while shown.
    bool onKey(const KeyEvent& e);

private:
    void show(bool show);

    Clip& panel_;
    InputInterface& bank_;
    std::function<void()> quit_;
};

}  // namespace vs
