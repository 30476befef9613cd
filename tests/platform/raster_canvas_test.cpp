/*
 * Checks, pixel by pixel, what a RasterCanvas leaves on a Surface when it draws rectangles and
 * ellipses. Drawn makes a grey surface, sets the brush, lets Draw pick the shape and hands the
 * surface back; CountOther then counts the pixels of an area that differ from one expected value,
 * so 0 means the area is uniform. Other tests compare two drawings, one with swapped corners, cut
 * edges or a clip region and one without. Ellipses near the int limits are held against exact
 * edges and against the curve's equation.
 */
#include "platform/raster_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// The grey differs from both the outline and the fill, so an untouched pixel cannot be taken for a
// drawn one.
constexpr std::uint32_t kBackground = 0xFF808080;
// No test here sets a pen: this is the outline the canvas draws by default.
constexpr std::uint32_t kPen = 0xFF000000;
constexpr TColor kBrush = clYellow;
const std::uint32_t kFill = ColorToPixel(kBrush);

enum class Shape { Rectangle, Ellipse };

// x2 and y2 are exclusive: {0, 0, 705, 705} has its right outline in column 704. The corners may
// come in either order.
struct Box {
    int x1, y1, x2, y2;
};

void Draw(RasterCanvas& canvas, Shape shape, const Box& box) {
    if (shape == Shape::Rectangle) {
        canvas.Rectangle(box.x1, box.y1, box.x2, box.y2);
    } else {
        canvas.Ellipse(box.x1, box.y1, box.x2, box.y2);
    }
}

Surface Drawn(int width, int height, Shape shape, const Box& box) {
    Surface surface(width, height, kBackground);
    RasterCanvas canvas(surface);
    canvas.Brush.Color = kBrush;
    Draw(canvas, shape, box);
    return surface;
}

// Counts the pixels of `surface` in columns x0..x1-1 and rows y0..y1-1 that differ from `pixel`.
int CountOther(const Surface& surface, int x0, int y0, int x1, int y1, std::uint32_t pixel) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) count += surface.Pixel(x, y) != pixel;
    }
    return count;
}

TEST(RasterCanvas, RectangleOverTheWholePaintBox) {
    // The surface is two pixels wider and higher than the box, so columns and rows 705 and 706
    // show whether the drawing stops before x2 and y2.
    const Surface s = Drawn(707, 707, Shape::Rectangle, {0, 0, 705, 705});
    EXPECT_EQ(CountOther(s, 0, 0, 705, 1, kPen), 0);
    EXPECT_EQ(CountOther(s, 0, 704, 705, 705, kPen), 0);
    EXPECT_EQ(CountOther(s, 0, 0, 1, 705, kPen), 0);
    EXPECT_EQ(CountOther(s, 704, 0, 705, 705, kPen), 0);
    EXPECT_EQ(CountOther(s, 1, 1, 704, 704, kFill), 0);
    EXPECT_EQ(CountOther(s, 705, 0, 707, 707, kBackground), 0);
    EXPECT_EQ(CountOther(s, 0, 705, 707, 707, kBackground), 0);
}

struct BoxCase {
    const char* name;
    Box box;
    Box ordered;
};

class InvertedBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(InvertedBoxes, DrawLikeTheOrderedBox) {
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse}) {
        const Surface got = Drawn(40, 30, shape, GetParam().box);
        const Surface want = Drawn(40, 30, shape, GetParam().ordered);
        // Parentheses make each vector a copy of the 1200 pixels between two pointers; braces
        // would make a vector holding just the two pointers.
        EXPECT_EQ(std::vector(got.Data(), got.Data() + 40 * 30),
                  std::vector(want.Data(), want.Data() + 40 * 30))
            << GetParam().name << (shape == Shape::Ellipse ? " ellipse" : " rectangle");
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, InvertedBoxes,
                         testing::Values(BoxCase{"x swapped", {30, 2, 3, 20}, {3, 2, 30, 20}},
                                         BoxCase{"y swapped", {3, 25, 17, 4}, {3, 4, 17, 25}},
                                         BoxCase{"both swapped", {36, 29, 1, 0}, {1, 0, 36, 29}}));

TEST(RasterCanvas, EmptyAndSinglePixelBoxesDrawNothing) {
    // In turn: no width, no height, neither, one pixel, and one pixel with its corners swapped. A
    // single pixel stays bare, although a longer one-row rectangle is drawn as outline in the
    // int-limit test.
    const Box boxes[] = {{5, 5, 5, 20}, {5, 5, 20, 5}, {5, 5, 5, 5}, {5, 5, 6, 6}, {6, 6, 5, 5}};
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse}) {
        for (const Box& box : boxes) {
            const Surface s = Drawn(30, 30, shape, box);
            EXPECT_EQ(CountOther(s, 0, 0, 30, 30, kBackground), 0)
                << box.x1 << "," << box.y1 << "," << box.x2 << "," << box.y2;
        }
    }
}

// A shape cut by the surface's edges keeps the pixels it has where the surface reaches: drawn
// on a 50 x 40 surface, it must equal the same part of it drawn whole on a bigger one.
class ClippedBySurface : public testing::TestWithParam<Box> {};

TEST_P(ClippedBySurface, KeepsThePixelsInside) {
    // The margin must exceed the farthest negative coordinate in the cases, -90, so that the moved
    // box lies wholly on the bigger surface: {-90, -90, 140, 130} becomes {10, 10, 240, 230} on
    // 350 x 340 pixels.
    constexpr int kMargin = 100;
    const Box box = GetParam();
    const Box moved{box.x1 + kMargin, box.y1 + kMargin, box.x2 + kMargin, box.y2 + kMargin};
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse}) {
        const Surface part = Drawn(50, 40, shape, box);
        const Surface whole = Drawn(250 + kMargin, 240 + kMargin, shape, moved);
        int wrong = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 50; ++x) {
                wrong += part.Pixel(x, y) != whole.Pixel(x + kMargin, y + kMargin);
            }
        }
        EXPECT_EQ(wrong, 0) << (shape == Shape::Ellipse ? "ellipse " : "rectangle ") << box.x1
                            << "," << box.y1 << "," << box.x2 << "," << box.y2;
    }
}

// The cases cut the shape at the left, the top, the right and bottom, the bottom alone, and on all
// four sides. {-60, -60, 0, 0} ends just before pixel (0, 0) and {50, 40, 80, 90} starts just past
// (49, 39), so neither may leave a mark.
INSTANTIATE_TEST_SUITE_P(Boxes, ClippedBySurface,
                         testing::Values(Box{-30, 5, 30, 35}, Box{20, -25, 45, 15},
                                         Box{35, 10, 95, 70}, Box{10, 30, 40, 90},
                                         Box{-20, -20, 70, 60}, Box{-60, -60, 0, 0},
                                         Box{50, 40, 80, 90}, Box{-90, -90, 140, 130}));

// Boxes reaching the ends of the int range: the pixels that show must still be exact, and the
// work must follow the rows on the surface, not the size of the box.
TEST(RasterCanvas, HugeBoxesNearTheIntLimits) {
    constexpr int kMin = INT_MIN;
    constexpr int kMax = INT_MAX;

    // This box is 2147483647 + 2147483648 = 4294967295 wide, more than an int holds, so a width
    // computed in int would overflow.
    Surface s = Drawn(705, 705, Shape::Ellipse, {kMin, kMin, kMax, kMax});
    EXPECT_EQ(CountOther(s, 0, 0, 705, 705, kFill), 0) << "inside a circle of radius 2^31";
    s = Drawn(705, 705, Shape::Ellipse, {kMax, kMax, kMin, kMin});
    EXPECT_EQ(CountOther(s, 0, 0, 705, 705, kFill), 0) << "the same circle, corners swapped";
    s = Drawn(705, 705, Shape::Rectangle, {kMin, kMin, kMax, kMax});
    EXPECT_EQ(CountOther(s, 0, 0, 705, 705, kFill), 0) << "inside the largest rectangle";

    s = Drawn(705, 705, Shape::Rectangle, {kMin, 5, kMax, 6});
    EXPECT_EQ(CountOther(s, 0, 5, 705, 6, kPen), 0) << "a one-row rectangle is all outline";
    EXPECT_EQ(CountOther(s, 0, 0, 705, 5, kBackground) + CountOther(s, 0, 6, 705, 705, kBackground),
              0);

    // Near the middle of a side the outline of so large an ellipse is straight for far longer
    // than the surface: one outline column (or row) exactly on the box's edge.
    s = Drawn(705, 705, Shape::Ellipse, {100, kMin, kMax, kMax});
    EXPECT_EQ(CountOther(s, 0, 0, 100, 705, kBackground), 0);
    EXPECT_EQ(CountOther(s, 100, 0, 101, 705, kPen), 0) << "left edge";
    EXPECT_EQ(CountOther(s, 101, 0, 705, 705, kFill), 0);

    s = Drawn(705, 705, Shape::Ellipse, {kMin, kMin, 600, kMax});
    EXPECT_EQ(CountOther(s, 0, 0, 599, 705, kFill), 0);
    EXPECT_EQ(CountOther(s, 599, 0, 600, 705, kPen), 0) << "right edge";
    EXPECT_EQ(CountOther(s, 600, 0, 705, 705, kBackground), 0);

    s = Drawn(705, 705, Shape::Ellipse, {kMin, 300, kMax, kMax});
    EXPECT_EQ(CountOther(s, 0, 0, 705, 300, kBackground), 0);
    EXPECT_EQ(CountOther(s, 0, 300, 705, 301, kPen), 0) << "top edge";
    EXPECT_EQ(CountOther(s, 0, 301, 705, 705, kFill), 0);

    s = Drawn(705, 705, Shape::Ellipse, {kMin, kMin, kMax, 10});
    EXPECT_EQ(CountOther(s, 0, 0, 705, 9, kFill), 0);
    EXPECT_EQ(CountOther(s, 0, 9, 705, 10, kPen), 0) << "bottom edge";
    EXPECT_EQ(CountOther(s, 0, 10, 705, 705, kBackground), 0);
}

// Where the outline of a huge ellipse runs diagonally across the surface, each pixel must sit
// on the right side of the true curve: outline within a pixel of it, fill inside, the rest out.
TEST(RasterCanvas, HugeEllipseCrossingTheSurfaceFollowsTheCurve) {
    // Curves through the middle of the surface at 45, 30 and 70 degrees below the horizontal.
    const Box boxes[] = {{-2048527785, -2048527785, 351472216, 351472216},
                         {-1996646830, -1424999648, 143353171, 475000353},
                         {-939413748, -2036676900, 460586253, 63323101}};
    for (const Box& box : boxes) {
        const Surface s = Drawn(705, 705, Shape::Ellipse, box);
        // The box's last pixel is x2 - 1, hence the - 1 in centre and half-axis. For the first box
        // cx = (-2048527785 + 351472216 - 1) / 2 = -848527785 and a = 2400000000 / 2 = 1200000000.
        // The casts come first because that difference does not fit an int.
        const long double cx = (static_cast<long double>(box.x1) + box.x2 - 1) / 2;
        const long double cy = (static_cast<long double>(box.y1) + box.y2 - 1) / 2;
        const long double a = (static_cast<long double>(box.x2) - box.x1 - 1) / 2;
        const long double b = (static_cast<long double>(box.y2) - box.y1 - 1) / 2;
        int outline = 0;
        int wrong = 0;
        for (int y = 0; y < 705; ++y) {
            for (int x = 0; x < 705; ++x) {
                const long double dx = x - cx;
                const long double dy = y - cy;
                // f is 0 on the ellipse, negative inside and positive outside. Dividing it by the
                // length of its gradient gives a distance in pixels, a close approximation this
                // near to so large a curve.
                const long double f = dx * dx / (a * a) + dy * dy / (b * b) - 1;
                const long double grad =
                    2 * std::sqrt(dx * dx / (a * a * a * a) + dy * dy / (b * b * b * b));
                const long double distance = f / grad;  // signed, in pixels, outward positive
                const std::uint32_t pixel = s.Pixel(x, y);
                // 0.75 leaves room for half a pixel's diagonal, about 0.71. A fill pixel must lie
                // strictly inside, and a pixel of another colour strictly outside.
                const bool right = pixel == kPen    ? std::fabs(distance) <= 0.75L
                                   : pixel == kFill ? distance < 0
                                                    : distance > 0;
                outline += pixel == kPen;
                wrong += !right;
            }
        }
        // Without this count a drawing with no outline at all would pass, since fill inside and
        // background outside are both right.
        EXPECT_GE(outline, 700) << "the curve crosses the whole surface";
        EXPECT_EQ(wrong, 0) << box.x1 << "," << box.y1 << "," << box.x2 << "," << box.y2;
    }
}

TEST(RasterCanvas, BrushStaysUntilSetAgain) {
    Surface surface(40, 20, kBackground);
    RasterCanvas canvas(surface);
    canvas.Brush.Color = clTeal;
    canvas.Ellipse(0, 0, 20, 20);
    canvas.Rectangle(20, 0, 40, 20);
    EXPECT_EQ(surface.Pixel(10, 10), ColorToPixel(clTeal));
    EXPECT_EQ(surface.Pixel(30, 10), ColorToPixel(clTeal));
}

// The clip region: two overlapping rectangles, one reaching past the surface.
const std::vector<ClipRect> kRegion = {{5, 5, 30, 20}, {20, 10, 70, 45}};

// Right and Bottom are exclusive, and a point in the overlap, such as (25, 15), is inside by the
// first rectangle already.
bool InRegion(int x, int y) {
    for (const ClipRect& r : kRegion) {
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
    }
    return false;
}

TEST(RasterCanvas, ClipRegionLetsOnlyItsUnionThrough) {
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse}) {
        // The same shape without a region gives the pixels wanted inside it; outside, the
        // background must survive.
        const Surface whole = Drawn(60, 40, shape, {-10, 2, 55, 50});
        Surface clipped(60, 40, kBackground);
        RasterCanvas canvas(clipped);
        canvas.Brush.Color = kBrush;
        canvas.SetClipRegion(kRegion);
        Draw(canvas, shape, {-10, 2, 55, 50});
        int wrong = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 60; ++x) {
                const std::uint32_t want = InRegion(x, y) ? whole.Pixel(x, y) : kBackground;
                wrong += clipped.Pixel(x, y) != want;
            }
        }
        EXPECT_EQ(wrong, 0) << (shape == Shape::Ellipse ? "ellipse" : "rectangle");
    }
}

TEST(RasterCanvas, EmptyClipRegionDrawsNowhereUntilCleared) {
    Surface surface(30, 30, kBackground);
    RasterCanvas canvas(surface);
    canvas.Brush.Color = kBrush;
    // An empty list is a region that lets nothing through, not the absence of a region.
    canvas.SetClipRegion({});
    canvas.Rectangle(0, 0, 30, 30);
    // The first rectangle has Right < Left and so covers nothing; the second lies past the 30 x 30
    // surface.
    canvas.SetClipRegion({{10, 10, 5, 20}, {40, 40, 50, 50}});
    canvas.Ellipse(0, 0, 30, 30);
    EXPECT_EQ(CountOther(surface, 0, 0, 30, 30, kBackground), 0);

    canvas.ClearClipRegion();
    canvas.Rectangle(0, 0, 30, 30);
    EXPECT_EQ(CountOther(surface, 1, 1, 29, 29, kFill), 0);
}

}  // namespace
