// Form1's stored layout scaled by the text height for the screen it is made for: every stored
// position and size, the paint box's included, and the font; the scene centres on the box.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fake_platform.h"
#include "form1/form1.h"

namespace {

struct DpiCase {
    int pixelsPerInch;
    int paintBox;    // side of P1
    Bounds start;    // "Старт": stored (744, 8, 75, 25)
    Bounds label1;   // Label1's place: stored (720, 80)
    int fontPixels;  // stored height 11
};
void PrintTo(const DpiCase& c, std::ostream* out) {
    *out << c.pixelsPerInch << " dpi";
}

class ScaledLayout : public ::testing::TestWithParam<DpiCase> {};

}  // namespace

TEST_P(ScaledLayout, ScalesTheStoredLayoutAndFontByTheTextHeight) {
    const DpiCase& c = GetParam();
    FakePlatform platform;
    TForm1 form(platform, c.pixelsPerInch);
    EXPECT_EQ(form.P1->Width(), c.paintBox);
    EXPECT_EQ(form.P1->Height(), c.paintBox);
    EXPECT_EQ(form.P1->Pixels().Width(), c.paintBox) << "the surface has the box's size";
    const Bounds& start = form.BitBtn2->BoundsRect();
    EXPECT_EQ((std::array{start.Left, start.Top, start.Width, start.Height}),
              (std::array{c.start.Left, c.start.Top, c.start.Width, c.start.Height}));
    EXPECT_EQ(form.Label1->BoundsRect().Left, c.label1.Left);
    EXPECT_EQ(form.Label1->BoundsRect().Top, c.label1.Top);
    EXPECT_EQ(form.Font().PixelHeight, c.fontPixels);
    form.P1->Paint({{0, 0, c.paintBox, c.paintBox}});
    EXPECT_EQ(form.Scene.CentreX, c.paintBox / 2) << "the scene centres on the scaled box";
}

INSTANTIATE_TEST_SUITE_P(, ScaledLayout,
                         ::testing::Values(DpiCase{96, 705, {744, 8, 75, 25}, {720, 80}, 11},
                                           DpiCase{120, 868, {916, 10, 92, 31}, {886, 98}, 14},
                                           DpiCase{144, 1085, {1145, 12, 115, 38}, {1108, 123}, 17},
                                           DpiCase{
                                               192, 1410, {1488, 16, 150, 50}, {1440, 160}, 22}),
                         [](const auto& info) { return std::to_string(info.param.pixelsPerInch); });
