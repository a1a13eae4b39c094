/*
 * Moves a highlight ring over a page's controls with the arrow keys and runs the chosen one on
 * Enter or Space. Controls are registered with a row number and then known by index; one index
 * holds the focus. A key press goes from onKey to a move or a pick, a move ends in focus, and
 * focus ends in place, the one step that draws the ring. Whether a control is live is worked out
 * anew at each step, so when a page hides or shows controls, refresh brings the ring back in line.
 * The in-use flag belongs to the caller, and no ring shows until it is set.
 */
#include "client/KeyFocus.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <set>

#include "platform/display/ClipRegistry.h"

namespace vs {

KeyFocus::KeyFocus(Clip& page, bool& inUse) : page_(page), inUse_(inUse) {}

// The rings are children of the page clip, which is held by reference and so must still exist
// here.
KeyFocus::~KeyFocus() {
    for (auto& [cls, ring] : rings_) page_.removeChild(ring.get());
}

// The first control added takes the focus silently: its onFocus does not run and no ring is drawn
// until a refresh or a key.
int KeyFocus::add(Target target) {
    targets_.push_back(std::move(target));
    const int index = static_cast<int>(targets_.size()) - 1;
    if (focused_ < 0) focused_ = index;
    return index;
}

bool KeyFocus::isLive(int index) const {
    if (index < 0 || index >= static_cast<int>(targets_.size())) return false;
    const Target& t = targets_[static_cast<std::size_t>(index)];
    Clip* c = t.clip ? t.clip() : nullptr;
    if (!c) return false;
    // A target's own live test replaces the visibility walk below, which needs the clip and each
    // parent beneath the page to be visible.
    if (t.live) return t.live();
    for (const Clip* p = c; p && p != &page_; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

// Calls clip() unchecked, so the caller must know that the target has a clip. The result is in
// page coordinates, which makes controls under different parents comparable.
void KeyFocus::centreOf(int index, double& x, double& y) const {
    Clip* c = targets_[static_cast<std::size_t>(index)].clip();
    const Rect b = c->localBounds();
    x = b.x + b.w / 2;
    y = b.y + b.h / 2;
    c->localToGlobal(x, y);
    page_.globalToLocal(x, y);
}

bool KeyFocus::ringShown() const {
    for (const auto& [cls, ring] : rings_)
        if (ring->visible()) return true;
    return false;
}

bool KeyFocus::onKey(const KeyEvent& e) {
    const bool picks = e.key == Key::Enter || e.key == Key::Space;
    // Releases go on: the control buttons hear of a key let go that they saw pressed.
    if (!e.down || e.alt || (!isArrow(e.key) && !picks)) return false;
    // A held key picks once; its repeats are swallowed.
    if (picks && e.repeat) return true;
    if (!inUse_) {
        inUse_ = true;
        refresh();
        // The key that first brings up the ring does nothing more, unless it is an arrow and
        // firstArrowMoves is set.
        if (picks || !firstArrowMoves) return true;
    }
    // The focused control has gone since the last key, so this key only moves the ring to a live
    // one.
    if (!isLive(focused_)) {
        refresh();
        return true;
    }
    if (picks) {
        pick();
        return true;
    }
    switch (e.key) {
        case Key::Left: move(Move::left); break;
        case Key::Right: move(Move::right); break;
        case Key::Up: move(Move::up); break;
        default: move(Move::down); break;
    }
    return true;
}

int KeyFocus::nextInRow(int from, bool forward) const {
    double fx = 0, fy = 0;
    centreOf(from, fx, fy);
    const int row = targets_[static_cast<std::size_t>(from)].row;
    // The nearest one on the way, else the farthest the other way (the row wraps).
    int best = -1, wrap = -1;
    double bestD = std::numeric_limits<double>::max(), wrapD = 0;
    for (int i = 0; i < static_cast<int>(targets_.size()); ++i) {
        if (i == from || targets_[static_cast<std::size_t>(i)].row != row || !isLive(i)) continue;
        double x = 0, y = 0;
        centreOf(i, x, y);
        // Distance along the direction of travel. With centres at 100, 200 and 300, going right
        // from 100 finds 200; from 300 both distances are negative, and the larger, 200, wraps to
        // 100.
        const double d = forward ? x - fx : fx - x;
        if (d > 0 && d < bestD) bestD = d, best = i;
        if (d < 0 && -d > wrapD) wrapD = -d, wrap = i;
    }
    return best >= 0 ? best : wrap;
}

int KeyFocus::nearestInNextRow(int from, bool down) const {
    double fx = 0, fy = 0;
    centreOf(from, fx, fy);
    const int row = targets_[static_cast<std::size_t>(from)].row;
    // The next row that holds a live control, wrapping past the last.
    std::set<int> rows;
    for (int i = 0; i < static_cast<int>(targets_.size()); ++i)
        if (targets_[static_cast<std::size_t>(i)].row != row && isLive(i)) rows.insert(targets_[static_cast<std::size_t>(i)].row);
    if (rows.empty()) return -1;
    int nextRow = 0;
    if (down) {
        // The set leaves out the current row. With rows 0 and 2 live, down from row 1 gives 2 and
        // up gives 0; down from row 2 with 0 and 1 live wraps to 0.
        auto it = rows.upper_bound(row);
        nextRow = it != rows.end() ? *it : *rows.begin();
    } else {
        auto it = rows.lower_bound(row);
        nextRow = it != rows.begin() ? *std::prev(it) : *rows.rbegin();
    }
    // In it, the control nearest across.
    int best = -1;
    double bestD = std::numeric_limits<double>::max();
    for (int i = 0; i < static_cast<int>(targets_.size()); ++i) {
        if (targets_[static_cast<std::size_t>(i)].row != nextRow || !isLive(i)) continue;
        double x = 0, y = 0;
        centreOf(i, x, y);
        if (std::fabs(x - fx) < bestD) bestD = std::fabs(x - fx), best = i;
    }
    return best;
}

void KeyFocus::move(Move m) {
    // The page's own handler goes first; returning true ends the move.
    if (ownMove && ownMove(focused_, m)) return;
    const int to = m == Move::left || m == Move::right ? nextInRow(focused_, m == Move::right)
                                                       : nearestInNextRow(focused_, m == Move::down);
    if (to >= 0) focus(to);
}

void KeyFocus::pick() {
    const Target& t = targets_[static_cast<std::size_t>(focused_)];
    // The pick may switch pages: run a copy, and touch nothing afterwards.
    if (t.pick) {
        auto fn = t.pick;
        fn();
    } else if (Clip* c = t.clip(); c && c->onClick) {
        auto fn = c->onClick;
        fn();
    }
}

void KeyFocus::focus(int index) {
    if (index < 0 || index >= static_cast<int>(targets_.size())) return;
    focused_ = index;
    // Runs before the ring is placed, so a control that onFocus shifts gets its ring at the new
    // position.
    if (auto onFocus = targets_[static_cast<std::size_t>(index)].onFocus) onFocus();
    place();
}

void KeyFocus::refresh() {
    if (!isLive(focused_)) {
        // The live control nearest to where the ring was, else the first live one.
        int best = -1;
        double bestD = std::numeric_limits<double>::max(), fx = 0, fy = 0;
        // A hidden control whose clip still exists can serve as the starting point. Without a clip
        // the index stands in for the distance, so the lowest live index wins.
        const bool from = focused_ >= 0 && targets_[static_cast<std::size_t>(focused_)].clip &&
                          targets_[static_cast<std::size_t>(focused_)].clip();
        if (from) centreOf(focused_, fx, fy);
        for (int i = 0; i < static_cast<int>(targets_.size()); ++i) {
            if (!isLive(i)) continue;
            double x = 0, y = 0;
            centreOf(i, x, y);
            const double d = from ? std::hypot(x - fx, y - fy) : static_cast<double>(i);
            if (d < bestD) bestD = d, best = i;
        }
        if (best >= 0) {
            focus(best);
            return;
        }
    }
    place();
}

void KeyFocus::place() {
    for (auto& [cls, ring] : rings_) ring->setVisible(false);
    if (!inUse_ || !isLive(focused_)) return;
    const Target& t = targets_[static_cast<std::size_t>(focused_)];
    // One ring is made per class on first use and kept, so controls of the same class share it.
    Clip::Ptr& ring = rings_[t.ringClass];
    if (!ring) {
        ring = ClipRegistry::make(t.ringClass);
        ring->mouseEnabled = false;
    }
    double x = 0, y = 0;
    t.clip()->localToGlobal(x, y);
    page_.globalToLocal(x, y);
    ring->setPosition(x, y);
    ring->setVisible(true);
    // Above whatever the page put on itself since.
    page_.addChild(ring);
}

}  // namespace vs
