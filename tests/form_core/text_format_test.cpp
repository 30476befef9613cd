#include "form_core/text_format.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct FloatCase {
    long double value;
    const char* separator;
    const char* text;
};
void PrintTo(const FloatCase& c, std::ostream* out) {
    *out << c.text;
}

const FloatCase kFloatCases[] = {
    {0.09L, ".", "0.09"},
    {0.09L, ",", "0,09"},
    {0, ",", "0"},
    {120, ",", "120"},
    {4294967286.0L / 1000, ".", "4294967.286"},
    {4294967286.0L / 1000, ",", "4294967,286"},
    {-1.5L, ".", "-1.5"},
    {1.0L / 3, ".", "0.333333333333333"},
    {2.0L / 3 * 1e14L, ".", "66666666666666.7"},
    {0.00001L, ".", "0.00001"},
    {0.0000015L, ",", "1,5E-6"},
    {1e15L, ".", "1E15"},
    {123456789012345678.0L, ".", "1.23456789012346E17"},
    // A separator is put in whole, however many bytes and characters: U+066B is two bytes, and
    // a user's decimal symbol may be up to three characters.
    {0.5L, "\u066B", "0\u066B5"},
    {0.09L, "\u066B", "0\u066B09"},
    {4294967286.0L / 1000, "\u066B", "4294967\u066B286"},
    {0.0000015L, "\u066B", "1\u066B5E-6"},
    {0.09L, ".,", "0.,09"},
    {4294967286.0L / 1000, "<\u066B>", "4294967<\u066B>286"},
    {-1.5L, "\u00B7\u00B7\u00B7", "-1\u00B7\u00B7\u00B75"},
};

class FloatText : public ::testing::TestWithParam<FloatCase> {};

// A locale made with glibc's localedef; Windows has none such, and takes its decimal symbol from
// the user's settings (the Win32 view's own tests).
#ifndef _WIN32
// Makes ps_AF.UTF-8, whose decimal point is two bytes (U+066B), in a folder of its own and
// sets the C library's locale to it, as a desktop does from the environment; puts the C locale
// back at the end. Empty: done; otherwise why it could not be.
class MultiByteLocale {
public:
    MultiByteLocale()
        : folder_(std::filesystem::temp_directory_path() /
                  ("orrery-locale-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        const std::string make = "localedef -i ps_AF -f UTF-8 '" +
                                 (folder_ / "ps_AF.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) {
            failure = "localedef could not make ps_AF.UTF-8 (the package locales has it)";
            return;
        }
        ::setenv("LOCPATH", folder_.c_str(), 1);
        if (!std::setlocale(LC_ALL, "ps_AF.UTF-8")) {
            failure = "the C library does not take the locale made in " + folder_.string();
        }
    }
    ~MultiByteLocale() {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
        std::filesystem::remove_all(folder_);
    }
    MultiByteLocale(const MultiByteLocale&) = delete;
    MultiByteLocale& operator=(const MultiByteLocale&) = delete;

    std::string failure;

private:
    std::filesystem::path folder_;
};
#endif

}  // namespace

TEST_P(FloatText, GeneralFormatWithTheGivenSeparator) {
    EXPECT_EQ(FloatToStr(GetParam().value, GetParam().separator), GetParam().text)
        << "for " << static_cast<double>(GetParam().value);
}

#ifndef _WIN32
// The same texts whatever the C library's locale: printf would write ps_AF's point.
TEST(FloatTextInAMultiByteLocale, IsTheSameAsInTheCLocale) {
    const MultiByteLocale locale;
    if (!locale.failure.empty()) GTEST_SKIP() << locale.failure;
    ASSERT_STREQ(std::localeconv()->decimal_point, "\u066B");
    for (const FloatCase& c : kFloatCases) {
        EXPECT_EQ(FloatToStr(c.value, c.separator), c.text)
            << "for " << static_cast<double>(c.value);
    }
}
#endif

INSTANTIATE_TEST_SUITE_P(, FloatText, ::testing::ValuesIn(kFloatCases));
