#include "interval_text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cstdint>
#include <string>

#include "forms/text_format.h"

namespace {

// The desktop's text for an interval: the milliseconds at extended precision over 1000.
std::string DesktopText(std::uint32_t milliseconds) {
    return FloatToStr(static_cast<long double>(milliseconds) / 1000);
}

class IntervalTextTest : public ::testing::TestWithParam<QLocale::Language> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(GetParam())); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Compares the page's text with the desktop's for every interval from `first` to `last`
    // by `step`; returns the number of differences, printing the first few.
    int Differences(std::uint64_t first, std::uint64_t last, std::uint64_t step) {
        const std::string separator = QLocale().decimalPoint().toStdString();
        int count = 0;
        for (std::uint64_t ms = first; ms <= last; ms += step) {
            const auto interval = static_cast<std::uint32_t>(ms);
            const std::string page = IntervalText(interval, separator);
            const std::string desktop = DesktopText(interval);
            if (page != desktop && ++count <= 5) {
                ADD_FAILURE() << interval << " ms: the page writes " << page << ", the desktop "
                              << desktop;
            }
        }
        return count;
    }
};

}  // namespace

TEST_P(IntervalTextTest, TheTextsThroughTheWrap) {
    const std::string comma = GetParam() == QLocale::Russian ? "," : ".";
    EXPECT_EQ(IntervalText(90, comma), "0" + comma + "09");
    EXPECT_EQ(IntervalText(0, comma), "0");
    EXPECT_EQ(IntervalText(4294967286u, comma), "4294967" + comma + "286");
}

// Every interval that ten-millisecond steps reach from 100 on either side of the wrap, every
// millisecond below 100 s and at the top, and a spread of the rest.
TEST_P(IntervalTextTest, SameAsTheDesktopsFloatToStr) {
    EXPECT_EQ(Differences(0, 100000, 1), 0);
    EXPECT_EQ(Differences(100, 2000000, 10), 0);
    EXPECT_EQ(Differences(4294967296 - 2000000, 4294967286, 10), 0);
    EXPECT_EQ(Differences(4294967295 - 100000, 4294967295, 1), 0);
    EXPECT_EQ(Differences(0, 4294967295, 65537), 0);
}

INSTANTIATE_TEST_SUITE_P(, IntervalTextTest, ::testing::Values(QLocale::English, QLocale::Russian),
                         [](const auto& info) {
                             return QLocale::languageToString(info.param).toStdString();
                         });
