#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <string>

#include "form_fixture.h"
#include "forms/application.h"

namespace {

class HighDpi : public ::testing::TestWithParam<int> {};

}  // namespace

// The form scales its stored layout (its own test holds the figures); the window puts every
// widget where the form says, in the font's scaled size, and shows the scene drawn at that size.
TEST_P(HighDpi, PlacesTheWidgetsAtTheFormsScaledLayout) {
    TForm1 form(*Application, GetParam());
    FormWindow window(form);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (const TControl* control : form.Controls()) {
        const Bounds& b = control->BoundsRect();
        const QRect placed = window.ViewOf(control)->geometry();
        EXPECT_EQ(placed.topLeft(), QPoint(b.Left, b.Top));
        // A label takes the size of its text; the others their stored one.
        if (!dynamic_cast<const TLabel*>(control)) {
            EXPECT_EQ(placed.size(), QSize(b.Width, b.Height));
        }
    }
    EXPECT_EQ(QFontInfo(window.ViewOf(form.Label1)->font()).pixelSize(), form.Font().PixelHeight);
    const int side = form.P1->Width();
    const Differences d = Compare(form.P1->Pixels(), InitialScene(side, side), QRegion());
    EXPECT_EQ(d.outside, 0);
}

INSTANTIATE_TEST_SUITE_P(, HighDpi, ::testing::Values(96, 120, 144, 192),
                         [](const auto& info) { return std::to_string(info.param); });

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
    TForm1 form(*Application, pixelsPerInch);
    FormWindow window(form);
    QWidget* label1 = window.ViewOf(form.Label1);
    const QFontInfo font(label1->font());
    ASSERT_EQ(font.family().toStdString(), "Liberation Sans")
        << "the window's font, Liberation Sans, is not installed: the package fonts-liberation2 "
           "has it (scripts/install-deps.sh installs it)";

    const QSize size = label1->size();
    if (pixelsPerInch == 96) {
        EXPECT_NEAR(size.width(), 122, 1);
        EXPECT_EQ(size.height(), 13);
    } else {
        TForm1 formAt96(*Application, 96);
        FormWindow at96(formAt96);
        const QWidget& label1At96 = *at96.ViewOf(formAt96.Label1);
        const double scaled =
            label1At96.width() * FontPixels(*label1) / static_cast<double>(FontPixels(label1At96));
        EXPECT_NEAR(size.width(), scaled, 0.03 * scaled)
            << "the width at 96 dpi, " << label1At96.width() << ", scaled with the font";
    }

    // Drawn without anti-aliasing: the text's pixels are the text colour or the background.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage drawn = label1->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
    TForm form(*Application, 96);
    form.SetFont("No Such Font", -11, clWindowText);
    testing::internal::CaptureStderr();
    FormWindow window(form);
    const std::string said = testing::internal::GetCapturedStderr();

    const std::string sansSerif =
        QFontInfo(QFont(QStringLiteral("sans-serif"))).family().toStdString();
    EXPECT_EQ(QFontInfo(window.font()).family().toStdString(), sansSerif);
    EXPECT_EQ(QFontInfo(window.font()).pixelSize(), 11);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("No Such Font"), std::string::npos) << said;
    EXPECT_NE(said.find(sansSerif), std::string::npos) << said;
}

// The labels lay their text out once per caption and paint that: they must look as a plain
// label with the same font, colours and text does.
TEST_F(FormTest, LabelsPaintTheirTextAsAPlainLabelDoes) {
    QWidget* label2 = View(form->Label2);
    for (const char* caption : {"1", "2147483647", "-2147483648", "4294967.286"}) {
        form->Label2->SetCaption(caption);
        QLabel plain(QString::fromUtf8(caption));
        plain.setFont(label2->font());
        plain.setPalette(label2->palette());
        plain.setAutoFillBackground(true);
        plain.setMargin(0);
        plain.setIndent(0);
        plain.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        plain.resize(label2->size());
        EXPECT_EQ(label2->grab().toImage(), plain.grab().toImage()) << caption;
    }
}
