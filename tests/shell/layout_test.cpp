#include <QFontInfo>
#include <QTest>

#include "form_fixture.h"
#include "model/clock.h"

namespace {

struct DpiCase {
    int pixelsPerInch;
    int paintBox;    // side of P1
    QRect start;     // "Старт": stored (744, 8, 75, 25)
    QRect label1At;  // Label1's position: stored (720, 80)
    int fontPixels;  // stored height 11
};
void PrintTo(const DpiCase& c, std::ostream* out) {
    *out << c.pixelsPerInch << " dpi";
}

class HighDpi : public ::testing::TestWithParam<DpiCase> {};

}  // namespace

TEST_P(HighDpi, ScalesTheStoredLayoutAndFontByTheTextHeight) {
    const DpiCase& c = GetParam();
    TForm1 form(c.pixelsPerInch);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    EXPECT_EQ(form.P1->Width(), c.paintBox);
    EXPECT_EQ(form.P1->Height(), c.paintBox);
    EXPECT_EQ(form.BitBtn2->geometry(), c.start);
    EXPECT_EQ(form.Label1->pos(), c.label1At.topLeft());
    EXPECT_EQ(QFontInfo(form.Label1->font()).pixelSize(), c.fontPixels);
    // The scene centres on the scaled paint box; its radii and discs stay in pixels.
    EXPECT_EQ(CentreX, c.paintBox / 2);
    const Differences d =
        Compare(form.P1->Pixels(), InitialScene(c.paintBox, c.paintBox), QRegion());
    EXPECT_EQ(d.outside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    , HighDpi,
    ::testing::Values(DpiCase{96, 705, {744, 8, 75, 25}, {720, 80, 0, 0}, 11},
                      DpiCase{120, 868, {916, 10, 92, 31}, {886, 98, 0, 0}, 14},
                      DpiCase{144, 1085, {1145, 12, 115, 38}, {1108, 123, 0, 0}, 17},
                      DpiCase{192, 1410, {1488, 16, 150, 50}, {1440, 160, 0, 0}, 22}),
    [](const auto& info) { return std::to_string(info.param.pixelsPerInch); });
