/*
 * Checks a pixel surface's size, its fill and what a resize does to it. The resize test gives
 * every pixel a value made from its position, resizes once per parameter, and then expects old
 * values inside the overlap and the fill colour elsewhere.
 */
#include "canvas/surface.h"

#include <gtest/gtest.h>

namespace {

// Writes a pixel that tells its position, to check where pixels end up after a resize.
std::uint32_t Marker(int x, int y) {
    // Marker(2, 3) is 0xFF000302. Values stay distinct only while x and y are below 256.
    return 0xFF000000u | static_cast<std::uint32_t>(y << 8 | x);
}

void Mark(Surface& surface) {
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) surface.SetPixel(x, y, Marker(x, y));
    }
}

TEST(Surface, StartsFilled) {
    const Surface surface(3, 2, 0xFF123456);
    ASSERT_EQ(surface.Width(), 3);
    ASSERT_EQ(surface.Height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(surface.Pixel(x, y), 0xFF123456u);
    }
}

TEST(Surface, NegativeSizesAreEmpty) {
    // Only the negative side becomes 0; the other keeps its value.
    Surface surface(-5, 7);
    EXPECT_EQ(surface.Width(), 0);
    EXPECT_EQ(surface.Height(), 7);
    surface.Resize(4, -1);
    EXPECT_EQ(surface.Width(), 4);
    EXPECT_EQ(surface.Height(), 0);
}

struct ResizeCase {
    int width, height;
};
void PrintTo(const ResizeCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class SurfaceResize : public testing::TestWithParam<ResizeCase> {};

TEST_P(SurfaceResize, KeepsTheOverlapAndFillsTheRest) {
    Surface surface(5, 4);
    Mark(surface);
    const auto [width, height] = GetParam();
    surface.Resize(width, height, 0xFFABCDEF);
    ASSERT_EQ(surface.Width(), width);
    ASSERT_EQ(surface.Height(), height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For 8x2, columns 5 to 7 are fill and the rest markers; for 3x2 every pixel is a
            // marker.
            const std::uint32_t want = x < 5 && y < 4 ? Marker(x, y) : 0xFFABCDEF;
            EXPECT_EQ(surface.Pixel(x, y), want) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SurfaceResize,
                         testing::Values(ResizeCase{7, 6}, ResizeCase{3, 2}, ResizeCase{8, 2},
                                         ResizeCase{2, 9}, ResizeCase{0, 0}),
                         [](const auto& info) {
                             // PrintToString goes through PrintTo above, giving names such as
                             // "To7x6".
                             return "To" + testing::PrintToString(info.param);
                         });

}  // namespace
