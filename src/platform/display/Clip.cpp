/*
 * Implements the display tree: a clip shows one frame of a shared, read-only class and holds both
 * the children that frame places and those added at run time. Frame changes go through
 * applyFrame(), which compares the new frame with the records in placed_ to keep, make or drop
 * children. children_ owns the clips and gives their z order, while parent_ is a plain back
 * pointer that must be cleared when a clip leaves the list. Changes to the picture raise one
 * global generation number.
 */
#include "platform/display/Clip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "platform/display/ClipRegistry.h"
#include "platform/display/DisplayLog.h"

namespace vs {

namespace {

std::uint64_t g_generation = 1;

std::shared_ptr<const ClipClass> emptyClass(const std::string& name) {
    auto cls = std::make_shared<ClipClass>();
    cls->name = name;
    cls->frames.emplace_back();
    cls->frames.back().stop = true;
    return cls;
}

// A class without frames still has one empty frame, so every clip has a frame 1.
std::shared_ptr<const ClipClass> withFrames(std::shared_ptr<const ClipClass> cls) {
    // A null class is replaced too, so code that reads cls_ needs no null check.
    if (!cls) return emptyClass("");
    if (!cls->frames.empty()) return cls;
    // Classes are shared and const, so the frame is added to a private copy.
    auto copy = std::make_shared<ClipClass>(*cls);
    copy->frames.emplace_back();
    return copy;
}

// Grows a box around the areas added to it. Corners may come in either order, and a box without
// area is ignored, so it cannot stretch the result to its position.
struct BoundsAccumulator {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void add(double ax, double ay, double bx, double by) {
        if (ax > bx) std::swap(ax, bx);
        if (ay > by) std::swap(ay, by);
        if (bx - ax <= 0 || by - ay <= 0) return;
        if (!any) {
            x0 = ax, y0 = ay, x1 = bx, y1 = by;
            any = true;
            return;
        }
        x0 = std::min(x0, ax), y0 = std::min(y0, ay);
        x1 = std::max(x1, bx), y1 = std::max(y1, by);
    }
    Rect rect() const { return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{}; }
};

}  // namespace

// A caller that remembers the number can tell by comparing whether something was marked as changed
// since.
std::uint64_t displayGeneration() { return g_generation; }
void markDisplayChanged() { ++g_generation; }

Clip::Ptr Clip::makeEmpty(const std::string& name) {
    auto c = std::make_shared<Clip>(emptyClass(name));
    c->name_ = name;
    return c;
}

Clip::Ptr Clip::makeText(const TextDesc& desc) {
    // One class serves all text fields; what differs between them lives in the clip itself.
    static const std::shared_ptr<const ClipClass> textClass = emptyClass("TextField");
    auto c = std::make_shared<Clip>(textClass);
    c->isText_ = true;
    c->textDesc_ = desc;
    c->text_ = desc.text;
    c->name_ = desc.name;
    c->x_ = desc.x;
    c->y_ = desc.y;
    return c;
}

// withFrames() guarantees a first frame, which applyFrame(1) and frames[0] rely on. The clip
// starts out playing only if its class plays, frame 1 does not stop it and there is a second frame
// to go to.
Clip::Clip(std::shared_ptr<const ClipClass> cls) : cls_(withFrames(std::move(cls))) {
    applyFrame(1);
    playing_ = cls_->playing && !cls_->frames[0].stop && cls_->frames.size() > 1;
    markDisplayChanged();
}

Clip::~Clip() {
    // A child may live on through a pointer held elsewhere, so it must not keep pointing at this
    // clip.
    for (auto& c : children_) c->parent_ = nullptr;
}

const std::string& Clip::className() const { return cls_->name; }

void Clip::setX(double v) {
    // An unchanged value leaves the generation alone, so setting the same position again does not
    // count as a change.
    if (v == x_) return;
    x_ = v;
    markDisplayChanged();
}

void Clip::setY(double v) {
    if (v == y_) return;
    y_ = v;
    markDisplayChanged();
}

void Clip::setScaleX(double v) {
    if (v == scaleX_) return;
    scaleX_ = v;
    markDisplayChanged();
}

void Clip::setScaleY(double v) {
    if (v == scaleY_) return;
    scaleY_ = v;
    markDisplayChanged();
}

void Clip::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    markDisplayChanged();
}

void Clip::setAlpha(double a) {
    a = std::clamp(a, 0.0, 1.0);
    if (a == alpha_) return;
    alpha_ = a;
    markDisplayChanged();
}

// Measured in the clip's own coordinates, before its own position and scale. Hidden children count
// for nothing, and a running motion is not taken into account.
Rect Clip::localBounds() const {
    if (isText_) return Rect{0, 0, textDesc_.w, textDesc_.h};
    BoundsAccumulator acc;
    const FrameDesc& fs = *frameDesc();
    for (const auto& r : fs.rects) acc.add(r.x, r.y, r.x + r.w, r.y + r.h);
    for (const auto& a : fs.art) {
        double cx = a.x + a.w / 2, cy = a.y + a.h / 2;
        // Art is scaled and turned about its centre: 100 by 50 at scale 2 has half sizes 100 and
        // 50, and a turn of 90 degrees swaps them to 50 and 100.
        double hw = a.w * a.scale / 2, hh = a.h * a.scale / 2;
        if (a.rotation != 0) {
            double rad = a.rotation * std::numbers::pi / 180.0;
            double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
            double rw = hw * c + hh * s, rh = hw * s + hh * c;
            hw = rw, hh = rh;
        }
        acc.add(cx - hw, cy - hh, cx + hw, cy + hh);
    }
    for (const auto& c : children_) {
        if (!c->visible_) continue;
        Rect b = c->localBounds();
        if (b.empty()) continue;
        // A negative scale reverses the corners: a box from 0 to 10 at x 50 with scale -1 runs
        // from 50 to 40, which add() puts in order.
        acc.add(c->x_ + b.x * c->scaleX_, c->y_ + b.y * c->scaleY_, c->x_ + (b.x + b.w) * c->scaleX_,
                c->y_ + (b.y + b.h) * c->scaleY_);
    }
    Rect r = acc.rect();
    // The clip rectangle is in the same local coordinates, so it can only shrink the box; without
    // an overlap the result is empty.
    if (clipRect_ && !r.empty()) {
        const Rect& k = *clipRect_;
        double x0 = std::max(r.x, k.x), y0 = std::max(r.y, k.y);
        double x1 = std::min(r.x + r.w, k.x + k.w), y1 = std::min(r.y + r.h, k.y + k.h);
        r = (x1 > x0 && y1 > y0) ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
    }
    return r;
}

void Clip::setMotion(const ClipMotion& m) {
    motion_ = m;
    markDisplayChanged();
}

void Clip::clearMotion() {
    if (!motion_) return;
    motion_.reset();
    markDisplayChanged();
}

// Until the motion has started the clip is drawn at x_, y_. After that it moves in a straight line
// at even speed: from 0 to 200 in 400 ms, 100 ms after the start, gives phase 0.25 and 50. Once
// finished it stays at the end point until clearMotion() or a new motion, and x_, y_ are never
// changed here.
void Clip::drawnPosition(std::int64_t nowMs, double& px, double& py) const {
    px = x_, py = y_;
    if (!motion_ || nowMs <= motion_->startMs) return;
    const ClipMotion& m = *motion_;
    const double phase = m.durationMs <= 0 ? 1.0
                                           : std::min(1.0, static_cast<double>(nowMs - m.startMs) /
                                                               static_cast<double>(m.durationMs));
    px = m.fromX + (m.toX - m.fromX) * phase;
    py = m.fromY + (m.toY - m.fromY) * phase;
}

bool Clip::gliding(std::int64_t nowMs) const {
    // The end is exclusive: at startMs + durationMs the phase has reached 1 and nothing moves any
    // more.
    return motion_ && nowMs >= motion_->startMs && nowMs < motion_->startMs + motion_->durationMs;
}

void Clip::setClipRect(std::optional<Rect> r) {
    clipRect_ = r;
    markDisplayChanged();
}

// The size as the parent sees it; fabs keeps it positive for a mirrored clip.
double Clip::width() const { return localBounds().w * std::fabs(scaleX_); }
double Clip::height() const { return localBounds().h * std::fabs(scaleY_); }

void Clip::setWidth(double w) {
    double lw = localBounds().w;
    if (lw <= 0) return;  // nothing drawn: no scale gives it a width
    // The sign is kept so that a mirrored clip stays mirrored: a local width of 50 and scale -1
    // set to width 100 gives -2.
    setScaleX((scaleX_ < 0 ? -1 : 1) * w / lw);
}

void Clip::setHeight(double h) {
    double lh = localBounds().h;
    if (lh <= 0) return;
    setScaleY((scaleY_ < 0 ? -1 : 1) * h / lh);
}

int Clip::totalFrames() const { return static_cast<int>(cls_->frames.size()); }

const std::string& Clip::currentLabel() const { return frameDesc()->label; }

// Frames count from 1, which leaves 0 free to mean not found. An empty label is refused first,
// since it would match a frame without a label. With duplicates the first frame wins.
int Clip::frameOfLabel(const std::string& label) const {
    if (label.empty()) return 0;
    for (std::size_t i = 0; i < cls_->frames.size(); ++i)
        if (cls_->frames[i].label == label) return static_cast<int>(i) + 1;
    return 0;
}

const FrameDesc* Clip::frameDesc() const { return &cls_->frames[static_cast<std::size_t>(frame_ - 1)]; }

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    frame = std::clamp(frame, 1, totalFrames());
    // The frame already shown is not applied again, so its children stay as they are.
    if (frame != frame_) applyFrame(frame);
}

void Clip::gotoAndStop(const std::string& label) {
    int f = frameOfLabel(label);
    // An unknown label changes neither the frame nor whether the clip plays.
    if (f == 0) {
        displayLog("clip '" + name_ + "' of class '" + className() + "' has no frame label '" + label + "'");
        return;
    }
    gotoAndStop(f);
}

void Clip::gotoAndPlay(int frame) {
    // Set before enterFrame(), which clears it again when the target frame is a stop frame.
    playing_ = true;
    enterFrame(std::clamp(frame, 1, totalFrames()));
}

void Clip::gotoAndPlay(const std::string& label) {
    int f = frameOfLabel(label);
    if (f == 0) {
        displayLog("clip '" + name_ + "' of class '" + className() + "' has no frame label '" + label + "'");
        return;
    }
    gotoAndPlay(f);
}

void Clip::play() { playing_ = true; }
void Clip::stop() { playing_ = false; }

// The stop flag is checked even when the frame stays the same, so gotoAndPlay() onto the current
// stop frame does not play on.
void Clip::enterFrame(int frame) {
    if (frame != frame_) applyFrame(frame);
    if (cls_->frames[static_cast<std::size_t>(frame - 1)].stop) playing_ = false;
}

// Moves this clip alone by one frame; its children are not advanced from here.
void Clip::advanceFrame() {
    if (!playing_) return;
    int total = totalFrames();
    if (total <= 1) {
        playing_ = !cls_->frames[0].stop;
        return;
    }
    // Wraps from the last frame to the first: with 3 frames, 2 gives 2 % 3 + 1 = 3 and 3 gives 3 %
    // 3 + 1 = 1.
    enterFrame(frame_ % total + 1);
}

// Rebuilds the child list in three steps: match the new frame's children and texts with those the
// last frame placed, sort the run-time children into before and after, then join the lists. The
// frame must lie within 1 and totalFrames(); callers clamp it.
void Clip::applyFrame(int frame) {
    frame_ = frame;
    const FrameDesc& fs = cls_->frames[static_cast<std::size_t>(frame - 1)];

    std::vector<FramePlaced> old;
    old.swap(placed_);
    for (auto& p : old)
        if (p.clip && p.clip->parent_ != this) p.clip = nullptr;  // taken away by code meanwhile
    // Lets each old record be taken once, so two children of the same class and name are paired in
    // order, not both with the first.
    std::vector<bool> reused(old.size(), false);

    // A child is the same one when kind, class and name agree. Text records leave className empty,
    // hence the "" passed for them below.
    auto takeOld = [&](bool text, const std::string& cls, const std::string& name) -> FramePlaced* {
        for (std::size_t i = 0; i < old.size(); ++i) {
            if (reused[i] || !old[i].clip || old[i].text != text) continue;
            if (old[i].name != name || old[i].className != cls) continue;
            reused[i] = true;
            return &old[i];
        }
        return nullptr;
    };

    std::vector<Ptr> fresh;  // the frame's children, in z order
    for (const auto& cs : fs.children) {
        FramePlaced rec;
        rec.className = cs.className;
        rec.name = cs.name;
        rec.child = cs;
        // Positions are compared with what the last frame asked for, not with where the child is
        // now, so moves made by code survive. If the old frame said x 10 and code moved the child
        // to 40, a new frame with x 10 leaves it at 40 and one with x 20 moves it to 20.
        if (FramePlaced* prev = takeOld(false, cs.className, cs.name)) {
            Clip* c = prev->clip;
            // The timeline moves a kept child only where the new frame places it differently.
            if (cs.x != prev->child.x) c->setX(cs.x);
            if (cs.y != prev->child.y) c->setY(cs.y);
            if (cs.scaleX != prev->child.scaleX) c->setScaleX(cs.scaleX);
            if (cs.scaleY != prev->child.scaleY) c->setScaleY(cs.scaleY);
            if (cs.visible != prev->child.visible) c->setVisible(cs.visible);
            rec.clip = c;
            fresh.push_back(c->self());
        } else {
            Ptr c = ClipRegistry::make(cs.className);
            // A frame that gives no name does not wipe one the new clip already has.
            if (!cs.name.empty() || c->name_.empty()) c->name_ = cs.name;
            c->x_ = cs.x;
            c->y_ = cs.y;
            c->scaleX_ = cs.scaleX;
            c->scaleY_ = cs.scaleY;
            c->visible_ = cs.visible;
            // This also stops the child; for frame 1 the call is skipped and the child goes on
            // playing if it was.
            if (cs.frame != 1) c->gotoAndStop(cs.frame);
            rec.clip = c.get();
            fresh.push_back(c);
        }
        placed_.push_back(std::move(rec));
    }
    for (const auto& ts : fs.texts) {
        FramePlaced rec;
        rec.text = true;
        rec.name = ts.name;
        rec.textDesc = ts;
        if (FramePlaced* prev = takeOld(true, "", ts.name)) {
            Clip* c = prev->clip;
            if (ts.x != prev->textDesc.x) c->setX(ts.x);
            if (ts.y != prev->textDesc.y) c->setY(ts.y);
            std::string keptText = c->text_;
            c->textDesc_ = ts;
            // Text set by code survives unless the frames themselves differ: with "0" in both
            // frames, a field now showing "250" keeps it.
            c->text_ = ts.text != prev->textDesc.text ? ts.text : keptText;
            rec.clip = c;
            fresh.push_back(c->self());
        } else {
            Ptr c = makeText(ts);
            rec.clip = c.get();
            fresh.push_back(c);
        }
        placed_.push_back(std::move(rec));
    }

    // Frame content sits where the previous frame's content sat; run-time
    // children keep their place in front of or behind it.
    std::vector<Ptr> before, after;
    // Run-time children up to the first frame child stay behind the new content, and later ones go
    // in front. With a and b added by code, the list a, F1, b, F2 becomes a, new content, b.
    bool seenFrameChild = false;
    for (auto& c : children_) {
        bool wasPlaced = false, kept = false;
        for (std::size_t i = 0; i < old.size(); ++i) {
            if (old[i].clip == c.get()) {
                wasPlaced = true;
                kept = reused[i];
                break;
            }
        }
        if (wasPlaced) {
            seenFrameChild = true;
            // The child is dropped by the new frame. Kept ones are skipped as well, because fresh
            // already holds them.
            if (!kept) c->parent_ = nullptr;
            continue;
        }
        (seenFrameChild ? after : before).push_back(c);
    }
    if (!seenFrameChild) {
        // No earlier frame content: it goes behind everything added at run time.
        after.insert(after.begin(), before.begin(), before.end());
        before.clear();
    }
    std::vector<Ptr> next;
    next.reserve(before.size() + fresh.size() + after.size());
    for (auto& c : before) next.push_back(c);
    for (auto& c : fresh) {
        c->parent_ = this;
        next.push_back(c);
    }
    for (auto& c : after) next.push_back(c);
    // The old list now sits in next, so dropped clips are released at the end of the method, when
    // children_ and placed_ are complete again.
    children_.swap(next);
    markDisplayChanged();
}

Clip* Clip::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

Clip* Clip::child(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// For direct children the caller cannot do without: a missing one ends the program after the
// message is written. Use child() where absence is allowed.
Clip& Clip::require(const std::string& name) const {
    if (Clip* c = child(name)) return *c;
    std::string msg = "missing child '" + name + "' in clip '" + name_ + "' of class '" + className() + "'";
    displayLog(msg);
    std::fprintf(stderr, "Clip::require: %s\n", msg.c_str());
    std::abort();
}

namespace {
// Looks at all direct children before going deeper, so a direct child beats an equal name further
// down in an earlier sibling.
Clip* findDeep(const Clip& parent, const std::string& name) {
    for (const auto& c : parent.children())
        if (c->name() == name) return c.get();
    for (const auto& c : parent.children())
        if (Clip* r = findDeep(*c, name)) return r;
    return nullptr;
}

// Searches each child's whole subtree before its next sibling. If the first child contains an x
// and the second is itself named x, this returns the inner one, while findDeep() returns the outer
// one.
Clip* findPreOrder(const Clip& parent, const std::string& name) {
    for (const auto& c : parent.children()) {
        if (c->name() == name) return c.get();
        if (Clip* r = findPreOrder(*c, name)) return r;
    }
    return nullptr;
}
}  // namespace

Clip* Clip::find(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('.') == std::string::npos) return findPreOrder(*this, nameOrPath);
    // Each step of a path names a direct child, or failing that the nearest descendant.
    Clip* at = this;
    std::size_t start = 0;
    // For "a.b" the steps are "a" at 0 and "b" at 2. The <= lets "a." reach one more, empty step,
    // which yields null like a leading or doubled dot.
    while (at && start <= nameOrPath.size()) {
        std::size_t dot = nameOrPath.find('.', start);
        std::string step = nameOrPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (step.empty()) return nullptr;
        at = findDeep(*at, step);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return at;
}

// Takes the clip out of its former parent first, so that it never stands in two child lists.
// Putting it into children_ is left to the caller.
void Clip::attach(const Ptr& c) {
    if (c->parent_ && c->parent_ != this) c->parent_->removeChild(c.get());
    c->parent_ = this;
}

void Clip::addChild(const Ptr& c) { addChildAt(c, numChildren()); }

void Clip::addChildAt(const Ptr& c, int index) {
    if (!c || c.get() == this) return;
    // Allowing this would close a loop of parents, and walks up the tree such as localToGlobal()
    // would never end.
    for (Clip* p = parent_; p; p = p->parent_)
        if (p == c.get()) return;  // an ancestor cannot become a child
    if (c->parent_ == this) {
        // Re-adding an own child moves it in z order.
        auto it = std::find(children_.begin(), children_.end(), c);
        Ptr keep = *it;
        children_.erase(it);
        // Clamped after the erase, so the index refers to the list without the child: moving a to
        // 2 in a, b, c gives b, c, a.
        index = std::clamp(index, 0, numChildren());
        children_.insert(children_.begin() + index, keep);
        markDisplayChanged();
        return;
    }
    attach(c);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, c);
    markDisplayChanged();
}

void Clip::removeChild(Clip* c) {
    if (!c || c->parent_ != this) return;
    auto it = std::find_if(children_.begin(), children_.end(), [c](const Ptr& p) { return p.get() == c; });
    if (it == children_.end()) return;
    Ptr keep = *it;  // the clip outlives its removal from the list
    children_.erase(it);
    // The record must forget the clip, which may be gone by the next applyFrame(). If that frame
    // places the same child, a new one is made.
    for (auto& p : placed_)
        if (p.clip == c) p.clip = nullptr;
    c->parent_ = nullptr;
    markDisplayChanged();
}

void Clip::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

int Clip::childIndex(const Clip* c) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return static_cast<int>(i);
    return -1;
}

void Clip::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    markDisplayChanged();
}

// Walks from this clip to the root, scaling before shifting at each level. Point 5 in a clip at 10
// with scale 2 becomes 20, and a parent at 100 with scale 1 makes it 120. Motions are ignored.
void Clip::localToGlobal(double& px, double& py) const {
    for (const Clip* c = this; c; c = c->parent_) {
        px = px * c->scaleX_ + c->x_;
        py = py * c->scaleY_ + c->y_;
    }
}

// Undoes localToGlobal() from the root down, so the chain is collected first and read backwards:
// 120 becomes 20, then (20 - 10) / 2 = 5. A scale of 0 has no inverse and gives 0.
void Clip::globalToLocal(double& px, double& py) const {
    std::vector<const Clip*> chain;
    for (const Clip* c = this; c; c = c->parent_) chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Clip* c = *it;
        px = c->scaleX_ != 0 ? (px - c->x_) / c->scaleX_ : 0;
        py = c->scaleY_ != 0 ? (py - c->y_) / c->scaleY_ : 0;
    }
}

}  // namespace vs
