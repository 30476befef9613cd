#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <string>

#include "form_fixture.h"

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
    EXPECT_EQ(form.Scene.CentreX, c.paintBox / 2);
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

namespace {

class Label1 : public ::testing::TestWithParam<int> {};

int FontPixels(const QWidget& control) {
    return QFontInfo(control.font()).pixelSize();
}

}  // namespace

// "Прошло дней со старта:" sizes Label1 to its text: in the stand-in font it must come out at
// the stored 122 x 13 at 96 dpi, and scale with the font elsewhere. The font's height is whole
// pixels (14 at 120 dpi for 13.75) while the layout scales by the text height (16/13), so at
// 120 dpi the label is 3.4 % wider than the stored width scaled with the layout even in a
// font of exactly the right proportions: its width is held against the font's scale instead.
TEST_P(Label1, TakesItsStoredSizeInTheStandInFont) {
    const int pixelsPerInch = GetParam();
    TForm1 form(pixelsPerInch);
    const QFontInfo font(form.Label1->font());
    ASSERT_EQ(font.family().toStdString(), "Liberation Sans")
        << "the window's font, Liberation Sans, is not installed: the package fonts-liberation2 "
           "has it (scripts/install-deps.sh installs it)";

    const QSize size = form.Label1->size();
    if (pixelsPerInch == 96) {
        EXPECT_NEAR(size.width(), 122, 1);
        EXPECT_EQ(size.height(), 13);
    } else {
        TForm1 at96(96);
        const double scaled = at96.Label1->width() * FontPixels(*form.Label1) /
                              static_cast<double>(FontPixels(*at96.Label1));
        EXPECT_NEAR(size.width(), scaled, 0.03 * scaled)
            << "the width at 96 dpi, " << at96.Label1->width() << ", scaled with the font";
    }

    // Drawn without anti-aliasing: the text's pixels are the text colour or the background.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage drawn = form.Label1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb text = ColorToPixel(clWindowText) | 0xFF000000u;
    const QRgb background = ColorToPixel(clCream) | 0xFF000000u;
    int textPixels = 0;
    int otherPixels = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            textPixels += pixel == text;
            otherPixels += pixel != text && pixel != background;
        }
    }
    EXPECT_GT(textPixels, 0) << "no text drawn";
    EXPECT_EQ(otherPixels, 0) << "pixels neither of the text nor of the background: anti-aliased";
}

INSTANTIATE_TEST_SUITE_P(, Label1, ::testing::Values(96, 120, 144),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

TEST(WindowFont, AMissingFontGivesWayToTheDesktopsSansSerifWithOneLineOnStderr) {
    TForm form(96);
    testing::internal::CaptureStderr();
    form.SetFont("No Such Font", -11, clWindowText);
    const std::string said = testing::internal::GetCapturedStderr();

    const std::string sansSerif =
        QFontInfo(QFont(QStringLiteral("sans-serif"))).family().toStdString();
    EXPECT_EQ(QFontInfo(form.font()).family().toStdString(), sansSerif);
    EXPECT_EQ(QFontInfo(form.font()).pixelSize(), 11);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("No Such Font"), std::string::npos) << said;
    EXPECT_NE(said.find(sansSerif), std::string::npos) << said;
}

// The labels lay their text out once per caption and paint that: they must look as a plain
// label with the same font, colours and text does.
TEST_F(FormTest, LabelsPaintTheirTextAsAPlainLabelDoes) {
    for (const char* caption : {"1", "2147483647", "-2147483648", "4294967.286"}) {
        form->Label2->SetCaption(caption);
        QLabel plain(QString::fromUtf8(caption));
        plain.setFont(form->Label2->font());
        plain.setPalette(form->Label2->palette());
        plain.setAutoFillBackground(true);
        plain.setMargin(0);
        plain.setIndent(0);
        plain.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        plain.resize(form->Label2->size());
        EXPECT_EQ(form->Label2->grab().toImage(), plain.grab().toImage()) << caption;
    }
}
