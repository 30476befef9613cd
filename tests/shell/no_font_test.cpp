// The window where no font at all is installed (CTest runs this with a fontconfig set-up that
// finds none): one line that says so, and no empty name where a font's should be.
#include <QFont>
#include <QFontInfo>
#include <algorithm>
#include <string>

#include "form_fixture.h"
#include "forms/application.h"

TEST(WindowFont, WithNoFontAtAllTheLineSaysSo) {
    ASSERT_EQ(QFontInfo(QFont(QStringLiteral("sans-serif"))).family(), QString())
        << "a font was found: run with FONTCONFIG_FILE=tests/shell/no-fonts.conf";
    TForm form(*Application, 96);
    form.SetFont("MS Sans Serif", -11, clWindowText);
    testing::internal::CaptureStderr();
    FormWindow window(form);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "orrery: the font Liberation Sans is not installed, nor any other: the window's text "
              "shows as boxes\n");
}
