#include "tools/sweep/day_sweep.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

namespace {

const volatile std::sig_atomic_t kNoStop = 0;

// Every angle of a frame is formed at a phase from its day to day + 525 (the belt's second pass),
// so these ranges take every phase of a frame across zero and across the wrap, and the day
// counter across the wrap; millions of days are orrery-sweep's own run.
TEST(DaySweep, FramesAroundZeroAndAcrossTheWrapAreSound) {
    struct Range {
        std::int32_t first;
        std::uint64_t count;
        std::int32_t last;
    };
    const Range ranges[] = {
        {-550, 1100, 549},
        {INT32_MAX - 549, 1100, INT32_MIN + 549},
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

TEST(DescribeSweep, SaysWhatWasCheckedAndHowItEnded) {
    struct Case {
        SweepReport report;
        std::int32_t first;
        int signal;
        const char* want;
    };
    const Case cases[] = {
        {{10, 4, ""},
         -5,
         0,
         "checked 10 days from -5 to 4 in 2.0 s: 5 days per second\n"
         "all frames sound\n"},
        {{3, 7, "day 7: 12 shapes, not 380"},
         5,
         0,
         "checked 3 days from 5 to 7 in 2.0 s: 2 days per second\nFAULT at day 7: 12 shapes, not "
         "380\n"},
        {{2, INT32_MIN, ""},
         INT32_MAX,
         SIGINT,
         "checked 2 days from 2147483647 to -2147483648 in 2.0 s: 1 days per second\n"
         "stopped by Interrupt after day -2147483648\n"},
        // Stopped before its first day: no range and no day checked to name.
        {{0, 0, ""},
         17,
         SIGTERM,
         "checked no days in 2.0 s\nstopped by Terminated before day 17\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeSweep(c.report, c.first, 2.0, c.signal), c.want);
    }
}

}  // namespace
