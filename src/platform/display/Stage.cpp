/*
 * Runs the clip tree under one root: a loop timer drives tick, and pointer calls go through
 * hitTest to find a target. Hover and press are remembered by weak references, so the stage does
 * not keep a removed clip alive. Callbacks may change the tree or replace themselves, so they are
 * copied before being called and tick works on snapshots of shared pointers.
 */
#include "platform/display/Stage.h"

namespace vs {

namespace {

// Whether the clip's own drawn content (not its children) covers the point,
// given in the clip's own units.
bool ownContentContains(const Clip& c, double px, double py) {
    if (c.isText()) return Rect{0, 0, c.textDesc().w, c.textDesc().h}.contains(px, py);
    const FrameDesc& fs = *c.frameDesc();
    for (const auto& r : fs.rects)
        if (Rect{r.x, r.y, r.w, r.h}.contains(px, py)) return true;
    for (const auto& a : fs.art) {
        // Scaling keeps the centre: a piece 100 wide at scale 0.5 is tested 50 wide, starting 25
        // further right. Rotation is not considered.
        double w = a.w * a.scale, h = a.h * a.scale;
        if (Rect{a.x + (a.w - w) / 2, a.y + (a.h - h) / 2, w, h}.contains(px, py)) return true;
    }
    return false;
}

// Front to back through the children, then the clip itself. contentHit tells
// the caller that something under the point was drawn by this subtree.
Clip* hitIn(Clip& c, double px, double py, bool& contentHit) {
    contentHit = false;
    // A zero scale must leave here, since the next line divides by it.
    if (!c.visible() || !c.mouseEnabled || c.scaleX() == 0 || c.scaleY() == 0) return nullptr;
    double lx = (px - c.x()) / c.scaleX(), ly = (py - c.y()) / c.scaleY();
    if (c.clipRect() && !c.clipRect()->contains(lx, ly)) return nullptr;
    bool any = false;
    const auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        bool childContent = false;
        if (Clip* t = hitIn(**it, lx, ly, childContent)) {
            contentHit = true;
            return t;
        }
        // Content without a target does not end the search: siblings further back may still supply
        // one, and otherwise this clip can answer for its children.
        any = any || childContent;
    }
    if (!any) any = ownContentContains(c, lx, ly);
    contentHit = any;
    return any && c.isPointerTarget() ? &c : nullptr;
}

void collect(const Clip::Ptr& c, std::vector<Clip::Ptr>& out) {
    out.push_back(c);
    for (const auto& k : c->children()) collect(k, out);
}

}  // namespace

Stage::Stage(EventLoop& loop, int width, int height)
    : loop_(loop), root_(Clip::makeEmpty("")), width_(width), height_(height) {
    // Integer division gives 33, so ticks are requested every 33 ms.
    ticker_ = loop_.setInterval(1000 / kFrameRate, [this] { tick(); });
}

Stage::~Stage() { loop_.cancel(ticker_); }

void Stage::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    markDisplayChanged();
    if (onResize) {
        auto fn = onResize;
        fn(width, height);
    }
}

Clip* Stage::hitTest(double x, double y) {
    bool content = false;
    return hitIn(*root_, x, y, content);
}

void Stage::setHover(Clip* target) {
    Clip::Ptr held = target ? target->self() : nullptr;
    // The strong reference keeps the old target alive through its own out handler; if it is
    // already gone, no out is sent.
    Clip::Ptr was = hoverRef_.lock();
    if (was.get() == target) return;
    // Hover is updated before the handler runs, so a nested call compares against the new target.
    hover_ = target;
    hoverRef_ = held;
    if (was && was->onMouseOut) {
        auto fn = was->onMouseOut;
        fn();
    }
}

void Stage::pointerDown(double x, double y) {
    Clip* t = hitTest(x, y);
    setHover(t);
    if (!t) {
        // Pressing on nothing forgets the earlier press, so the next release cannot click.
        pressed_.reset();
        return;
    }
    Clip::Ptr held = t->self();
    pressed_ = held;
    if (held->onMouseDown) {
        auto fn = held->onMouseDown;
        fn();
    }
}

void Stage::pointerUp(double x, double y) {
    Clip* t = hitTest(x, y);
    Clip::Ptr pressed = pressed_.lock();
    // Cleared before the click handler runs, so one press gives at most one click.
    pressed_.reset();
    if (pressed && pressed.get() == t && pressed->onClick) {
        auto fn = pressed->onClick;
        fn();
    }
    // The click may have rebuilt the screen under the pointer.
    setHover(hitTest(x, y));
}

void Stage::pointerMove(double x, double y) { setHover(hitTest(x, y)); }

void Stage::pointerLeave() { setHover(nullptr); }

bool Stage::wantsHandCursor() const {
    Clip::Ptr h = hoverRef_.lock();
    return h && h->handCursor;
}

bool Stage::onStage(const Clip& c) const {
    const Clip* p = &c;
    while (p->parent()) p = p->parent();
    return p == root_.get();
}

void Stage::tick() {
    std::vector<Clip::Ptr> all;
    collect(root_, all);
    for (const auto& c : all)
        if (c->isPlaying() && onStage(*c)) c->advanceFrame();
    // Collected again because advancing frames can add or remove clips. Clips added by a handler
    // below wait until the next tick, and clips it takes off the stage are skipped.
    all.clear();
    collect(root_, all);
    for (const auto& c : all) {
        if (!c->onEnterFrame || !onStage(*c)) continue;
        auto fn = c->onEnterFrame;
        fn();
    }
}

}  // namespace vs
