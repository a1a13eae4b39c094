#pragma once
// A keyboard highlight over a page's on-screen controls. The arrow keys move
// a glowing ring from control to control, Enter or Space picks the one under
// it the way its click does, so the page's own gate (the control mask and the
// named blockings) still decides. The ring appears only once a key asks for
// it: a player on the mouse sees the page as drawn. The frame keeps the fact
// that the keyboard is in use, so the next page shows its ring at once.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Keys.h"
#include "platform/display/Clip.h"

namespace vs {

class KeyFocus {
public:
    enum class Move { left, right, up, down };

    struct Target {
        // What the ring surrounds now; its origin is the ring's.
        std::function<Clip*()> clip;
        // The ring drawn for the control's size.
        std::string ringClass;
        // The page's rows, top first; within a row the controls go by x.
        int row = 0;
        // Whether it can take the ring now; empty: while its clip is visible.
        std::function<bool()> live;
        // What Enter or Space does; empty: the clip's own click.
        std::function<void()> pick;
        // The ring came to it.
        std::function<void()> onFocus;
    };

    // page: the page's view, over which the rings are drawn; inUse: the
    // frame's memory that the player uses the keyboard.
    KeyFocus(Clip& page, bool& inUse);
    ~KeyFocus();
    KeyFocus(const KeyFocus&) = delete;
    KeyFocus& operator=(const KeyFocus&) = delete;

    // Returns the target's index. The first target added holds the ring first.
    int add(Target target);

    // Arrows move the ring (the first one only shows it, unless
    // firstArrowMoves), Enter and Space
    // pick what it is on; repeats of Enter and Space do nothing. True for
    // presses of those keys; false for releases, other keys and Alt held.
    bool onKey(const KeyEvent& e);

    // The ring already stands where the player was (the lobby on the game
    // just left): the arrow that shows it moves it too.
    bool firstArrowMoves = false;

    // The page's own move, tried before the ring's: true when it moved the
    // ring itself (through focus()).
    std::function<bool(int focused, Move move)> ownMove;

    // Puts the ring on a target (shown only while the keyboard is in use).
    void focus(int index);
    int focused() const { return focused_; }
    // The ring is on screen now.
    bool ringShown() const;
    // What is live has changed: a ring on a control that is no longer live
    // goes to the nearest live one, and hides while none is.
    void refresh();

private:
    bool isLive(int index) const;
    // Centre of a target in the page's units.
    void centreOf(int index, double& x, double& y) const;
    int nextInRow(int from, bool forward) const;
    int nearestInNextRow(int from, bool down) const;
    void move(Move m);
    void pick();
    void place();

    Clip& page_;
    bool& inUse_;
    std::vector<Target> targets_;
    int focused_ = -1;
    std::map<std::string, Clip::Ptr> rings_;
};

}  // namespace vs
