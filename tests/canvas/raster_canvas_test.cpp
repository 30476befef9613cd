#include "canvas/raster_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "case_name.h"

namespace {

constexpr std::uint32_t kBackground = 0xFF808080;
constexpr std::uint32_t kPen = 0xFF000000;
constexpr TColor kBrush = clYellow;
const std::uint32_t kFill = ColorToPixel(kBrush);

enum class Shape { Rectangle, Ellipse };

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
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class InvertedBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(InvertedBoxes, DrawLikeTheOrderedBox) {
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse}) {
        const Surface got = Drawn(40, 30, shape, GetParam().box);
        const Surface want = Drawn(40, 30, shape, GetParam().ordered);
        EXPECT_EQ(std::vector(got.Data(), got.Data() + 40 * 30),
                  std::vector(want.Data(), want.Data() + 40 * 30))
            << GetParam().name << (shape == Shape::Ellipse ? " ellipse" : " rectangle");
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, InvertedBoxes,
                         testing::Values(BoxCase{"x swapped", {30, 2, 3, 20}, {3, 2, 30, 20}},
                                         BoxCase{"y swapped", {3, 25, 17, 4}, {3, 4, 17, 25}},
                                         BoxCase{"both swapped", {36, 29, 1, 0}, {1, 0, 36, 29}}),
                         NameField());

TEST(RasterCanvas, EmptyAndSinglePixelBoxesDrawNothing) {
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
struct ClipCase {
    const char* name;
    Box box;
};
void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.name;
}

class ClippedBySurface : public testing::TestWithParam<ClipCase> {};

TEST_P(ClippedBySurface, KeepsThePixelsInside) {
    constexpr int kMargin = 100;
    const Box box = GetParam().box;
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

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boxes, ClippedBySurface, testing::Values(
    ClipCase{"cut by the left edge", {-30, 5, 30, 35}},
    ClipCase{"cut by the top edge", {20, -25, 45, 15}},
    ClipCase{"cut by the right edge", {35, 10, 95, 70}},
    ClipCase{"cut by the bottom edge", {10, 30, 40, 90}},
    ClipCase{"over the top left corner", {-20, -20, 70, 60}},
    ClipCase{"ending at the top left corner", {-60, -60, 0, 0}},
    ClipCase{"starting at the bottom right corner", {50, 40, 80, 90}},
    ClipCase{"over the whole surface", {-90, -90, 140, 130}}),
    NameField());
// clang-format on

// Boxes reaching the ends of the int range: the pixels that show must still be exact, and the
// work must follow the rows on the surface, not the size of the box. Near the middle of a side the
// outline of so large an ellipse is straight for far longer than the surface: one outline column
// (or row) exactly on the box's edge.
constexpr int kMin = INT_MIN;
constexpr int kMax = INT_MAX;

// Columns x0..x1-1 and rows y0..y1-1 of the surface, and the pixel all of them must hold.
struct Band {
    int x0, y0, x1, y1;
    std::uint32_t pixel;
};

struct HugeCase {
    const char* name;
    Shape shape;
    Box box;
    std::vector<Band> bands;  // together they cover the 705 x 705 surface
};
void PrintTo(const HugeCase& c, std::ostream* out) {
    *out << c.name;
}

class HugeBoxes : public testing::TestWithParam<HugeCase> {};

TEST_P(HugeBoxes, NearTheIntLimitsDrawExactlyWhatShows) {
    const HugeCase& c = GetParam();
    const Surface s = Drawn(705, 705, c.shape, c.box);
    for (const Band& band : c.bands) {
        EXPECT_EQ(CountOther(s, band.x0, band.y0, band.x1, band.y1, band.pixel), 0)
            << "columns " << band.x0 << ".." << band.x1 - 1 << ", rows " << band.y0 << ".."
            << band.y1 - 1;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boxes, HugeBoxes, testing::Values(
    HugeCase{"inside a circle of radius 2^31", Shape::Ellipse, {kMin, kMin, kMax, kMax},
             {{0, 0, 705, 705, kFill}}},
    HugeCase{"the same circle corners swapped", Shape::Ellipse, {kMax, kMax, kMin, kMin},
             {{0, 0, 705, 705, kFill}}},
    HugeCase{"inside the largest rectangle", Shape::Rectangle, {kMin, kMin, kMax, kMax},
             {{0, 0, 705, 705, kFill}}},
    HugeCase{"a one row rectangle is all outline", Shape::Rectangle, {kMin, 5, kMax, 6},
             {{0, 0, 705, 5, kBackground}, {0, 5, 705, 6, kPen}, {0, 6, 705, 705, kBackground}}},
    HugeCase{"left edge", Shape::Ellipse, {100, kMin, kMax, kMax},
             {{0, 0, 100, 705, kBackground}, {100, 0, 101, 705, kPen}, {101, 0, 705, 705, kFill}}},
    HugeCase{"right edge", Shape::Ellipse, {kMin, kMin, 600, kMax},
             {{0, 0, 599, 705, kFill}, {599, 0, 600, 705, kPen}, {600, 0, 705, 705, kBackground}}},
    HugeCase{"top edge", Shape::Ellipse, {kMin, 300, kMax, kMax},
             {{0, 0, 705, 300, kBackground}, {0, 300, 705, 301, kPen}, {0, 301, 705, 705, kFill}}},
    HugeCase{"bottom edge", Shape::Ellipse, {kMin, kMin, kMax, 10},
             {{0, 0, 705, 9, kFill}, {0, 9, 705, 10, kPen}, {0, 10, 705, 705, kBackground}}}),
    NameField());
// clang-format on

// Where the outline of a huge ellipse runs diagonally across the surface, each pixel must sit
// on the right side of the true curve: outline within a pixel of it, fill inside, the rest out.
TEST(RasterCanvas, HugeEllipseCrossingTheSurfaceFollowsTheCurve) {
    // Curves through the middle of the surface at 45, 30 and 70 degrees below the horizontal.
    const Box boxes[] = {{-2048527785, -2048527785, 351472216, 351472216},
                         {-1996646830, -1424999648, 143353171, 475000353},
                         {-939413748, -2036676900, 460586253, 63323101}};
    for (const Box& box : boxes) {
        const Surface s = Drawn(705, 705, Shape::Ellipse, box);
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
                const long double f = dx * dx / (a * a) + dy * dy / (b * b) - 1;
                const long double grad =
                    2 * std::sqrt(dx * dx / (a * a * a * a) + dy * dy / (b * b * b * b));
                const long double distance = f / grad;  // signed, in pixels, outward positive
                const std::uint32_t pixel = s.Pixel(x, y);
                const bool right = pixel == kPen    ? std::fabs(distance) <= 0.75L
                                   : pixel == kFill ? distance < 0
                                                    : distance > 0;
                outline += pixel == kPen;
                wrong += !right;
            }
        }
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

TEST(RasterCanvas, SystemColoursComeFromTheSchemeItIsGiven) {
    Surface surface(40, 20, kBackground);
    RasterCanvas canvas(surface);
    SystemColors scheme;
    scheme.Light3D = 0xFF102030;
    canvas.SetSystemColors(scheme);
    canvas.Brush.Color = cl3DLight;
    canvas.Rectangle(0, 0, 20, 20);
    EXPECT_EQ(surface.Pixel(10, 10), 0xFF102030u);
    // The scheme is read at each shape: a desktop's change of colours shows in the next one.
    scheme.Light3D = 0xFF405060;
    canvas.Rectangle(20, 0, 40, 20);
    EXPECT_EQ(surface.Pixel(30, 10), 0xFF405060u);
    canvas.Brush.Color = clTeal;
    canvas.Rectangle(0, 0, 20, 20);
    EXPECT_EQ(surface.Pixel(10, 10), ColorToPixel(clTeal)) << "an RGB colour is no scheme's";
}

// The clip region: two overlapping rectangles, one reaching past the surface.
const std::vector<ClipRect> kRegion = {{5, 5, 30, 20}, {20, 10, 70, 45}};

bool InRegion(int x, int y) {
    for (const ClipRect& r : kRegion) {
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
    }
    return false;
}

TEST(RasterCanvas, ClipRegionLetsOnlyItsUnionThrough) {
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse}) {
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
    canvas.SetClipRegion({});
    canvas.Rectangle(0, 0, 30, 30);
    canvas.SetClipRegion({{10, 10, 5, 20}, {40, 40, 50, 50}});
    canvas.Ellipse(0, 0, 30, 30);
    EXPECT_EQ(CountOther(surface, 0, 0, 30, 30, kBackground), 0);

    canvas.ClearClipRegion();
    canvas.Rectangle(0, 0, 30, 30);
    EXPECT_EQ(CountOther(surface, 1, 1, 29, 29, kFill), 0);
}

}  // namespace
