#pragma once
// What a page puts into the frame's shared services, owned by the page: the
// frame's display callbacks, the control bank's listener, mask and named
// blockings, the server clock's tick, the named timers, the sound cues and the
// per-frame callbacks of its clips, and the captions it hides on the control
// buttons. Each is held by a handle that puts the do-nothing default back when
// it goes; the handles go in the order of the frame's teardown: timers, mask,
// captions, blockings, sounds, display callbacks, the clock's tick, the
// listener, the clips' callbacks.

#include <functional>
#include <utility>
#include <vector>

#include "client/InputInterface.h"
#include "platform/display/Clip.h"

namespace vs {

class GameClient;
class IntervalsHolder;

// Runs its undo once, when it goes or when told to.
class UndoHandle {
public:
    UndoHandle() = default;
    explicit UndoHandle(std::function<void()> undo) : undo_(std::move(undo)) {}
    ~UndoHandle() { run(); }
    UndoHandle(const UndoHandle&) = delete;
    UndoHandle& operator=(const UndoHandle&) = delete;
    void run() {
        if (auto undo = std::exchange(undo_, nullptr)) undo();
    }

private:
    std::function<void()> undo_;
};

// A callback of the frame that the page fills; the callback's default goes
// back when the handle goes.
template <class Signature>
class CallbackHandle {
public:
    using Fn = std::function<Signature>;
    CallbackHandle(Fn& callback, Fn idle) : callback_(callback), idle_(std::move(idle)) {}
    ~CallbackHandle() { callback_ = idle_; }
    CallbackHandle(const CallbackHandle&) = delete;
    CallbackHandle& operator=(const CallbackHandle&) = delete;
    void set(Fn fn) { callback_ = std::move(fn); }

private:
    Fn& callback_;
    Fn idle_;
};

class PageInstalls {
public:
    explicit PageInstalls(GameClient& frame);
    ~PageInstalls();
    PageInstalls(const PageInstalls&) = delete;
    PageInstalls& operator=(const PageInstalls&) = delete;

    void showCredits(std::function<void()> fn) { showCredits_.set(std::move(fn)); }
    void showCurrency(std::function<void()> fn) { showCurrency_.set(std::move(fn)); }
    void showDenomination(std::function<void()> fn) { showDenomination_.set(std::move(fn)); }
    void controlListener(std::function<void(int)> fn) { listener_.set(std::move(fn)); }
    void clockTick(std::function<void()> fn);
    // Called when the clock gets its time, so that the page can show it at once.
    void clockSet(std::function<void()> fn);
    // What control button `button` shows while the page is up.
    void caption(int button, Caption c);
    // The clip's per-frame callback, cleared with the page's other installs.
    void onEnterFrame(Clip& clip, std::function<void()> fn);
    // The frame's named timers: the page's end with it.
    IntervalsHolder& timers();

private:
    GameClient& frame_;
    // Members go last-declared first: this is the teardown order reversed.
    std::vector<Clip::Ptr> framedClips_;
    UndoHandle clipCallbacks_;
    CallbackHandle<void(int)> listener_;
    UndoHandle clockTick_;
    CallbackHandle<void()> showDenomination_;
    CallbackHandle<void()> showCurrency_;
    CallbackHandle<void()> showCredits_;
    UndoHandle sounds_;
    UndoHandle blockings_;
    UndoHandle captions_;
    UndoHandle mask_;
    UndoHandle timers_;
};

}  // namespace vs
