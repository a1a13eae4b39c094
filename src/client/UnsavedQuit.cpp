/*
 * Shows and hides the quit question and blocks the control bank in the same step, keeping no flag
 * of its own: the panel's visibility is the state.
 */
#include "client/UnsavedQuit.h"

namespace vs {

UnsavedQuit::UnsavedQuit(Clip& panel, InputInterface& bank, std::function<void()> quit)
    : panel_(panel), bank_(bank), quit_(std::move(quit)) {
    Clip& quitBtn = panel_.require("quit_anyway_btn");
    Clip& stayBtn = panel_.require("play_on_btn");
    quitBtn.onClick = [this] {
        if (quit_) quit_();
    };
    stayBtn.onClick = [this] { dismiss(); };
    quitBtn.handCursor = stayBtn.handCursor = true;
    panel_.onClick = [] {};  // the backdrop: a click beside the panel lands nowhere
}

void UnsavedQuit::ask() { show(true); }

void UnsavedQuit::dismiss() { show(false); }

void UnsavedQuit::show(bool show) {
    // Repeated asks or dismissals stop here, so the bank's block changes only together with the
    // panel.
    if (show == shown()) return;
    panel_.setVisible(show);
    bank_.setCtrlBlocking("UnsavedQuitPanel", show);
}

bool UnsavedQuit::onKey(const KeyEvent& e) {
    if (!shown()) return false;
    // Repeats are taken but ignored, so a held Enter cannot quit.
    if (e.down && !e.repeat && !e.alt) {
        if (e.key == Key::Escape) dismiss();
        else if (e.key == Key::Enter && quit_) quit_();
    }
    return true;
}

}  // namespace vs
