#include "form_core/text_format.h"

#include <gtest/gtest.h>

namespace {

struct FloatCase {
    long double value;
    const char* separator;
    const char* text;
};
void PrintTo(const FloatCase& c, std::ostream* out) {
    *out << c.text;
}

class FloatText : public ::testing::TestWithParam<FloatCase> {};

}  // namespace

TEST_P(FloatText, GeneralFormatWithTheGivenSeparator) {
    EXPECT_EQ(FloatToStr(GetParam().value, GetParam().separator), GetParam().text)
        << "for " << static_cast<double>(GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    , FloatText,
    ::testing::Values(FloatCase{0.09L, ".", "0.09"}, FloatCase{0.09L, ",", "0,09"},
                      FloatCase{0, ",", "0"}, FloatCase{120, ",", "120"},
                      FloatCase{4294967286.0L / 1000, ".", "4294967.286"},
                      FloatCase{4294967286.0L / 1000, ",", "4294967,286"},
                      FloatCase{-1.5L, ".", "-1.5"}, FloatCase{1.0L / 3, ".", "0.333333333333333"},
                      FloatCase{2.0L / 3 * 1e14L, ".", "66666666666666.7"},
                      FloatCase{0.00001L, ".", "0.00001"}, FloatCase{0.0000015L, ",", "1,5E-6"},
                      FloatCase{1e15L, ".", "1E15"},
                      FloatCase{123456789012345678.0L, ".", "1.23456789012346E17"},
                      FloatCase{0.5L, "\u066B", "0\u066B5"}));
