/*
 * Runs TTimer on the real Qt event loop and watches it two ways: by counting OnTimer calls while
 * qWait or qWaitFor processes events, and by reading TimeToNextTick. The bounds are real
 * milliseconds, so they leave room for a slow machine.
 */
#include "forms/timer.h"

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Messages that Qt logs while a test runs, e.g. a QTimer refusing a negative interval.
int qtWarnings = 0;
// qInstallMessageHandler takes a plain function pointer, so the handler can't capture anything and
// counts in a file-level variable.
void CountWarnings(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtDebugMsg && type != QtInfoMsg) ++qtWarnings;
}

struct SilentCase {
    const char* name;
    bool enabled;
    std::uint32_t interval;
};
void PrintTo(const SilentCase& c, std::ostream* out) {
    *out << c.name;
}

class SilentTimer : public ::testing::TestWithParam<SilentCase> {};

}  // namespace

TEST_P(SilentTimer, ArmsNothingAndNeverTicks) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetInterval(GetParam().interval);
    timer.SetEnabled(GetParam().enabled);
    EXPECT_FALSE(timer.TimeToNextTick());
    QTest::qWait(100);
    EXPECT_EQ(ticks, 0);
}

INSTANTIATE_TEST_SUITE_P(, SilentTimer,
                         ::testing::Values(SilentCase{"Disabled", false, 10},
                                           SilentCase{"IntervalZero", true, 0},
                                           SilentCase{"DisabledAndZero", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Timer, AnIntervalBeyondIntMillisecondsWaitsItsFullLength) {
    qtWarnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(CountWarnings);
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    // 4294967286 is 2^32 - 10, which would read as -10 in a 32-bit int.
    timer.SetInterval(4294967286u);
    const auto next = timer.TimeToNextTick();
    QTest::qWait(100);
    // Put back before the assertions, since a failing ASSERT_TRUE returns from the test and would
    // leave the counting handler installed.
    qInstallMessageHandler(previous);

    ASSERT_TRUE(next);
    EXPECT_GE(next->count(), 4294967286 - 100);
    EXPECT_LE(next->count(), 4294967286);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(qtWarnings, 0);
}

TEST(Timer, EveryChangeStartsAFullInterval) {
    TTimer timer(nullptr);
    timer.SetInterval(300);
    for (auto change :
         {+[](TTimer& t) { t.SetInterval(300); }, +[](TTimer& t) { t.SetEnabled(true); }}) {
        QTest::qWait(150);
        // About 150 of the 300 ms are left here, so a reading of 290 or more after the change can
        // only come from a fresh start.
        ASSERT_LT(timer.TimeToNextTick()->count(), 200);
        change(timer);
        EXPECT_GE(timer.TimeToNextTick()->count(), 290);
    }
}

TEST(Timer, TicksMissedWhileBusyAreNotMadeUp) {
    TTimer timer(nullptr);
    std::vector<Clock::time_point> ticks;
    timer.OnTimer = [&](TObject*) {
        ticks.push_back(Clock::now());
        if (ticks.size() == 1) std::this_thread::sleep_for(150ms);  // ten intervals pass
    };
    timer.SetInterval(15);
    // ticks[0] is the busy one. ticks[3] is due two intervals after ticks[1], about 30 ms, against
    // nearly nothing in a burst.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 4; }, 2000));
    // With a burst, the ticks after the busy one would follow each other at once.
    EXPECT_GE(ticks[3] - ticks[1], 20ms);
}
