#include "day_sweep.h"

#include <gtest/gtest.h>

namespace {

const volatile std::sig_atomic_t kNoStop = 0;

TEST(DaySweep, FramesAroundZeroAndAcrossTheWrapAreSound) {
    struct Range {
        std::int32_t first;
        std::uint64_t count;
        std::int32_t last;
    };
    const Range ranges[] = {
        {-25000, 50000, 24999},
        {INT32_MAX - 24999, 50000, INT32_MIN + 24999},
    };
    for (const Range& r : ranges) {
        const SweepReport report = SweepDays(r.first, r.count, &kNoStop);
        EXPECT_EQ(report.fault, "") << "from " << r.first;
        EXPECT_EQ(report.daysChecked, r.count);
        EXPECT_EQ(report.lastDay, r.last);
    }
}

TEST(DaySweep, StopsWhenAsked) {
    const volatile std::sig_atomic_t stop = 1;
    const SweepReport report = SweepDays(0, 1000, &stop);
    EXPECT_EQ(report.daysChecked, 0u);
}

}  // namespace
