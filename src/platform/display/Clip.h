#pragma once
// The display list: clips with numbered and labelled frames, named children,
// text fields, position, scale, visibility, pointer events and layers.
// Pure C++: the SDL renderer draws it, tests read it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/ClipClass.h"

namespace vs {

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
};

// A glide that the renderer draws between two steps of a timer, so that
// something moved in steps moves continuously on screen. At startMs itself the
// clip is drawn where it stands (where the step put it); after that, until
// startMs + durationMs, on the straight way from `from` to `to`; then at `to`
// until the next step replaces the glide. Game logic, hit tests and bounds
// only ever see the clip's own position.
struct ClipMotion {
    double fromX = 0, fromY = 0;
    double toX = 0, toY = 0;
    std::int64_t startMs = 0;
    std::int64_t durationMs = 0;
    // A light vertical smear of this length (own units) while it glides at
    // speed; drawn by renderers that show motion blur.
    double blurY = 0;
};

class Clip : public std::enable_shared_from_this<Clip> {
public:
    using Ptr = std::shared_ptr<Clip>;

    // Use ClipRegistry::make; these build a bare clip of one empty frame or a text field.
    static Ptr makeEmpty(const std::string& name = "");
    static Ptr makeText(const TextDesc& desc);
    explicit Clip(std::shared_ptr<const ClipClass> cls);
    virtual ~Clip();

    const std::string& className() const;
    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

    // Geometry, in the parent's units. width/height are the drawn bounds times scale.
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y) { setX(x); setY(y); }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    double width() const;
    double height() const;
    void setWidth(double w);    // changes scaleX so that width() becomes w
    void setHeight(double h);   // changes scaleY
    bool visible() const { return visible_; }
    void setVisible(bool v);
    double alpha() const { return alpha_; }
    void setAlpha(double a);
    // Bounds of the current frame's content in the clip's own units (unscaled);
    // a clip that clips its content reports no more than its clip rectangle.
    Rect localBounds() const;
    // Content outside this rectangle (own units) is neither drawn nor hit.
    const std::optional<Rect>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rect> r);

    // Draw-time motion (see ClipMotion); the stage's clock is the loop's.
    const std::optional<ClipMotion>& motion() const { return motion_; }
    void setMotion(const ClipMotion& m);
    void clearMotion();
    // Where the clip is drawn at nowMs, in its parent's units.
    void drawnPosition(std::int64_t nowMs, double& x, double& y) const;
    // A glide is under way at nowMs (its end not yet reached).
    bool gliding(std::int64_t nowMs) const;

    // Frames, numbered from 1.
    int currentFrame() const { return frame_; }
    int totalFrames() const;
    const std::string& currentLabel() const;
    int frameOfLabel(const std::string& label) const;  // 0 when absent
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);   // unknown label: logged, nothing changes
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Advances a playing clip by one frame (looping to 1 after the last, stopping
    // on a frame marked stop); called by the stage on every frame tick.
    void advanceFrame();

    // Children, in z order (index 0 at the back).
    int numChildren() const { return static_cast<int>(children_.size()); }
    Clip* childAt(int index) const;
    // First direct child with that instance name, or nullptr.
    Clip* child(const std::string& name) const;
    // Like child(), but a missing child is a broken invariant: logs and aborts.
    Clip& require(const std::string& name) const;
    // Depth-first search of all descendants; a dotted path "a.b.c" walks names.
    Clip* find(const std::string& nameOrPath);
    void addChild(const Ptr& c);
    void addChildAt(const Ptr& c, int index);   // index clamped to 0..numChildren()
    void removeChild(Clip* c);                  // not a child: nothing
    void removeFromParent();
    int childIndex(const Clip* c) const;        // -1 when not a child
    Clip* parent() const { return parent_; }
    Ptr self() { return shared_from_this(); }

    // Text fields.
    bool isText() const { return isText_; }
    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    const TextDesc& textDesc() const { return textDesc_; }

    // Pointer events: down, click (down and up on the same clip), out (the
    // pointer left the clip). A clip with any of these set is a pointer target.
    std::function<void()> onMouseDown;
    std::function<void()> onClick;
    std::function<void()> onMouseOut;
    bool handCursor = false;          // show the hand pointer over it
    bool mouseEnabled = true;         // false: the clip and its children ignore the pointer
    bool isPointerTarget() const { return onMouseDown || onClick || onMouseOut; }

    // Called on every frame tick of the stage while the clip is on the stage.
    std::function<void()> onEnterFrame;

    // The frame's drawn content (for the renderer and hit testing).
    const FrameDesc* frameDesc() const;
    const std::vector<Ptr>& children() const { return children_; }

    // Local <-> parent transforms.
    void localToGlobal(double& px, double& py) const;
    void globalToLocal(double& px, double& py) const;

    // True for the stand-in that the registry makes for an unknown class name.
    bool isPlaceholder() const { return placeholder_; }
    void markPlaceholder() { placeholder_ = true; }

private:
    // A child the current frame placed, with the description it was placed by: a
    // child of the same name and class on the next frame is kept.
    struct FramePlaced {
        Clip* clip = nullptr;
        bool text = false;
        std::string className;
        std::string name;
        ChildDesc child;
        TextDesc textDesc;
    };
    void applyFrame(int frame);  // rebuilds frame children, keeps dynamic ones
    void enterFrame(int frame);  // applyFrame, then stops on a stop frame
    void attach(const Ptr& c);
    std::shared_ptr<const ClipClass> cls_;
    std::vector<FramePlaced> placed_;
    bool placeholder_ = false;
    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
    bool visible_ = true;
    std::optional<Rect> clipRect_;
    std::optional<ClipMotion> motion_;
    int frame_ = 1;
    bool playing_ = false;
    Clip* parent_ = nullptr;
    std::vector<Ptr> children_;
    bool isText_ = false;
    std::string text_;
    TextDesc textDesc_;
};

// Any change to any clip bumps this number: the renderer draws only when it moved.
std::uint64_t displayGeneration();
void markDisplayChanged();

}  // namespace vs
