// Which pixels a frame must paint again, from the frame before and the frame now.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/DrawList.h"

namespace vs {
namespace {

// Hand-built lists of draw items go into damageBetween and opaqueCover, and the rectangles that
// come back are compared with ones worked out by hand, without a window or a renderer. Damage is
// found from two lists, the frame before and the frame now, and is cut to kScreen. Cover is found
// from a single item. An item's place is held twice, as x, y, w, h and as bounds, so a test that
// moves one for a damage check has to change both.
const PixelRect kScreen{0, 0, 400, 300};

// An opaque copy of texture `tex` at (x, y), w x h, as the owner's piece 0.
DrawItem copy(int owner, float x, float y, float w, float h, std::uint64_t tex = 1) {
    DrawItem d;
    // The owner serves only as an identity here: the number times 16 is cast to a pointer, so
    // owner 1 becomes address 16 and owner 2 address 32. Nothing lives there, so it must not be
    // dereferenced.
    d.owner = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(owner * 16));
    d.kind = DrawKind::texture;
    d.x = x, d.y = y, d.w = w, d.h = h;
    d.texture = tex;
    d.blend = false;
    d.bounds = coveringRect(x, y, x + w, y + h);
    return d;
}

PixelRect around(float x, float y, float w, float h) { return coveringRect(x, y, x + w, y + h); }

TEST(DrawListTest, DamageIsTheOldAndNewPixelsOfWhatChanged) {
    const DrawItem a = copy(1, 10, 10, 50, 50), b = copy(2, 200, 100, 40, 40);
    DrawItem aMoved = a;
    aMoved.x = 300, aMoved.y = 200;
    // Bounds do not follow x and y by themselves. Left as they were, the item would claim its new
    // place but still report its old pixels.
    aMoved.bounds = around(300, 200, 50, 50);
    DrawItem aRetextured = a;
    aRetextured.texture = 7;
    DrawItem aFaded = a;
    aFaded.a = 128;
    // Spans 190 to 240 across and 90 to 140 down, so b lies wholly inside it and the order of the
    // two decides what is seen.
    DrawItem aOverB = copy(1, 190, 90, 50, 50);
    DrawItem offScreen = copy(3, 380, 280, 50, 50);
    struct Case {
        const char* what;
        std::vector<DrawItem> before, after;
        std::vector<PixelRect> damage;
        // One flag for each item of the list after, in that order. A removed item therefore leaves
        // damage but no flag: "gone" expects a single 0, for b.
        std::vector<char> changed;
    };
    const std::vector<Case> cases{
        {"nothing changed", {a, b}, {a, b}, {}, {0, 0}},
        {"moved", {a, b}, {aMoved, b}, {around(10, 10, 50, 50), around(300, 200, 50, 50)}, {1, 0}},
        {"another texture", {a, b}, {aRetextured, b}, {around(10, 10, 50, 50)}, {1, 0}},
        {"faded", {a, b}, {aFaded, b}, {around(10, 10, 50, 50)}, {1, 0}},
        {"gone", {a, b}, {b}, {around(10, 10, 50, 50)}, {0}},
        {"new", {b}, {a, b}, {around(10, 10, 50, 50)}, {1, 0}},
        {"two that overlap change places", {aOverB, b}, {b, aOverB}, {around(190, 90, 50, 50)}, {0, 1}},
        {"partly off screen", {}, {offScreen}, {PixelRect{379, 279, 21, 21}}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<char> changed;
        EXPECT_EQ(damageBetween(c.before, c.after, kScreen, &changed), c.damage) << c.what;
        EXPECT_EQ(changed, c.changed) << c.what;
    }
}

TEST(DrawListTest, DamageIsMergedWhereOneRectanglePaintsHardlyMore) {
    // Two neighbours that touch become one; two far apart, or two that only
    // overlap at a corner, stay two.
    const std::vector<DrawItem> before;
    // With the pixel of margin on each side the two reach from 9 to 61 and from 57 to 109. One
    // rectangle around both has 100 x 52 = 5200 pixels, fewer than the 2 x 2704 painted apart.
    EXPECT_EQ(damageBetween(before, {copy(1, 10, 10, 50, 50), copy(2, 58, 10, 50, 50)}, kScreen).size(), 1u);
    EXPECT_EQ(damageBetween(before, {copy(1, 10, 10, 50, 50), copy(2, 200, 10, 50, 50)}, kScreen).size(), 2u);
    // Here the rectangle around both would be 92 x 92 = 8464 pixels against 5408 for the two, so
    // merging would paint much more.
    EXPECT_EQ(damageBetween(before, {copy(1, 10, 10, 50, 50), copy(2, 50, 50, 50, 50)}, kScreen).size(), 2u);
    // Most of the screen: the whole screen.
    const std::vector<PixelRect> screen{kScreen};
    // 390 x 250 is 97500 of the screen's 120000 pixels, about four fifths.
    EXPECT_EQ(damageBetween(before, {copy(1, 0, 0, 390, 250)}, kScreen), screen);
    // More rectangles than allowed: the one around them.
    std::vector<DrawItem> many;
    for (int i = 0; i < 6; ++i) many.push_back(copy(i + 1, 10.0f + 60 * i, 10, 8, 8));
    // The last item starts at 310 and ends at 318. With a pixel of margin the whole runs from 9 to
    // 319, which is 310 wide, and 8 + 2 = 10 high.
    const std::vector<PixelRect> around{PixelRect{9, 9, 310, 10}};
    EXPECT_EQ(damageBetween(before, many, kScreen, nullptr, 4), around);
}

TEST(DrawListTest, OnlyOpaqueWholePixelCopiesAndFillsCoverWhatIsUnder) {
    const DrawItem opaque = copy(1, 10, 20, 30, 40);
    DrawItem blended = opaque;
    blended.blend = true;
    DrawItem faded = opaque;
    faded.a = 200;
    DrawItem turned = opaque;
    turned.rotation = 10;
    DrawItem offGrid = opaque;
    offGrid.x = 10.5f;
    DrawItem clipped = opaque;
    clipped.clipped = true;
    // The clip ends at column 25, so of the columns 10 to 40 only the first 15 are still covered.
    clipped.clip = PixelRect{0, 0, 25, 100};
    DrawItem fill = opaque;
    fill.kind = DrawKind::fill;
    fill.x = 10.7f;  // the software renderer fills from the truncated corner
    struct Case {
        const char* what;
        DrawItem item;
        PixelRect cover;
    };
    for (const Case& c : std::vector<Case>{{"opaque copy", opaque, PixelRect{10, 20, 30, 40}},
                                           {"blended", blended, PixelRect{}},
                                           {"faded", faded, PixelRect{}},
                                           {"turned", turned, PixelRect{}},
                                           {"off the pixel grid", offGrid, PixelRect{}},
                                           {"clipped", clipped, PixelRect{10, 20, 15, 40}},
                                           {"opaque fill", fill, PixelRect{10, 20, 30, 40}}})
        EXPECT_EQ(opaqueCover(c.item), c.cover) << c.what;
}

}  // namespace
}  // namespace vs
