/*
 * Checks FloatToStr against a table of value, language and expected text, with the language's
 * locale set as Qt's default before the call. The table covers both decimal separators, rounding
 * to 15 significant digits and the switch to an exponent for very small or large values.
 */
#include "forms/text_format.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

struct FloatCase {
    long double value;
    QLocale::Language language;
    const char* text;
};
void PrintTo(const FloatCase& c, std::ostream* out) {
    *out << c.text;
}

class FloatText : public ::testing::TestWithParam<FloatCase> {
protected:
    // The default locale belongs to the whole process, so it goes back to C after each case; a
    // Russian case would otherwise leave its comma to later tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

TEST_P(FloatText, GeneralFormatWithTheLocalesSeparator) {
    QLocale::setDefault(QLocale(GetParam().language));
    EXPECT_EQ(FloatToStr(GetParam().value), GetParam().text)
        << "for " << static_cast<double>(GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    , FloatText,
    ::testing::Values(
        FloatCase{0.09L, QLocale::C, "0.09"}, FloatCase{0.09L, QLocale::Russian, "0,09"},
        FloatCase{0, QLocale::Russian, "0"}, FloatCase{120, QLocale::Russian, "120"},
        FloatCase{4294967286.0L / 1000, QLocale::English, "4294967.286"},
        FloatCase{4294967286.0L / 1000, QLocale::Russian, "4294967,286"},
        FloatCase{-1.5L, QLocale::C, "-1.5"}, FloatCase{1.0L / 3, QLocale::C, "0.333333333333333"},
        FloatCase{2.0L / 3 * 1e14L, QLocale::C, "66666666666666.7"},
        FloatCase{0.00001L, QLocale::C, "0.00001"},
        FloatCase{0.0000015L, QLocale::Russian, "1,5E-6"}, FloatCase{1e15L, QLocale::C, "1E15"},
        FloatCase{123456789012345678.0L, QLocale::C, "1.23456789012346E17"}));
