/*
 * Checks that ColorToPixel gives opaque 0xFFRRGGBB pixels, first with its default system colours
 * over a table of cases, then with a scheme passed in.
 */
#include "canvas/colors.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace {

struct Case {
    const char* name;
    TColor color;
    std::uint32_t pixel;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ColorToPixelTest : public testing::TestWithParam<Case> {};

TEST_P(ColorToPixelTest, GivesTheOpaquePixel) {
    EXPECT_EQ(ColorToPixel(GetParam().color), GetParam().pixel) << GetParam().name;
}

// An RGB colour holds red in its low byte: 0x009BF9B2 is red B2, green F9, blue 9B, so the pixel
// is 0xFFB2F99B. With bit 31 set the rest is a system index, and one outside the table gives
// opaque black.
INSTANTIATE_TEST_SUITE_P(
    Colors, ColorToPixelTest,
    testing::Values(Case{"red sits in the low byte", clRed, 0xFFFF0000},
                    Case{"blue sits in the third byte", clBlue, 0xFF0000FF},
                    Case{"sky blue", clSkyBlue, 0xFFA6CAF0},
                    Case{"the belt's unnamed green", 0x009BF9B2, 0xFFB2F99B},
                    Case{"black", clBlack, 0xFF000000},
                    Case{"bits 24..30 are not colour", 0x7F123456, 0xFF563412},
                    Case{"window text", clWindowText, 0xFF000000},
                    Case{"inactive caption text", clInactiveCaptionText, 0xFFC8C8C8},
                    Case{"3D light", cl3DLight, 0xFFE3E3E3},
                    Case{"a system index past the table", 0x80000063, 0xFF000000},
                    Case{"a system index in the high bits", 0x80010016, 0xFF000000}),
    NameField());

TEST(ColorToPixel, SystemColoursComeFromTheSchemeGiven) {
    // Three different values, so that a mix-up between the fields shows.
    const SystemColors scheme{0xFF010203, 0xFF040506, 0xFF070809};
    EXPECT_EQ(ColorToPixel(clWindowText, scheme), 0xFF010203u);
    EXPECT_EQ(ColorToPixel(clInactiveCaptionText, scheme), 0xFF040506u);
    EXPECT_EQ(ColorToPixel(cl3DLight, scheme), 0xFF070809u);
    EXPECT_EQ(ColorToPixel(0x80000063, scheme), 0xFF000000u) << "an index past the scheme";
    EXPECT_EQ(ColorToPixel(clCream, scheme), ColorToPixel(clCream)) << "an RGB colour";
}

}  // namespace
