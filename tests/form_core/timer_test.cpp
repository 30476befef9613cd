// The timer's schedule, on a clock that the test moves: no tick while disabled or at interval 0,
// a full interval after every change, a long interval waited through in the platform's shorter
// waits, and the ticks that fell due while a handler ran dropped rather than made up.

#include "form_core/timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "case_name.h"
#include "fake_platform.h"
#include "form_core/form.h"

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

namespace {

class TimerTest : public ::testing::Test {
protected:
    TimerTest() {
        timer->OnTimer = [this](TObject*) { ticks.push_back(platform.now - start); };
    }

    FakePlatform platform;
    TForm form{platform, 96};
    TTimer* timer = form.Create<TTimer>();
    nanoseconds start = platform.now;
    std::vector<nanoseconds> ticks;  // since the start
};

struct SilentCase {
    const char* name;
    bool enabled;
    std::uint32_t interval;
};

class SilentTimer : public TimerTest, public ::testing::WithParamInterface<SilentCase> {};

}  // namespace

TEST_P(SilentTimer, AsksForNoWakeUpAndNeverTicks) {
    timer->SetInterval(GetParam().interval);
    timer->SetEnabled(GetParam().enabled);
    EXPECT_FALSE(timer->TimeToNextTick());
    EXPECT_FALSE(platform.WakeTime(*timer));
    platform.RunFor(10s);
    timer->Wake();  // a wake-up asked for before the change
    EXPECT_TRUE(ticks.empty());
}

INSTANTIATE_TEST_SUITE_P(, SilentTimer,
                         ::testing::Values(SilentCase{"disabled", false, 10},
                                           SilentCase{"interval zero", true, 0},
                                           SilentCase{"disabled and zero", false, 0}),
                         NameField());

TEST_F(TimerTest, TicksEveryIntervalFromTheStart) {
    EXPECT_EQ(timer->Interval(), 1000u) << "a new timer runs at 1000 ms";
    timer->SetInterval(100);
    platform.RunFor(350ms);
    EXPECT_EQ(ticks, (std::vector<nanoseconds>{100ms, 200ms, 300ms}));
    EXPECT_EQ(timer->TimeToNextTick(), 50ms);
}

TEST_F(TimerTest, EveryChangeStartsAFullInterval) {
    timer->SetInterval(300);
    platform.RunFor(150ms);
    timer->SetInterval(300);
    EXPECT_EQ(timer->TimeToNextTick(), 300ms);
    platform.RunFor(150ms);
    timer->SetEnabled(true);
    EXPECT_EQ(timer->TimeToNextTick(), 300ms);
    platform.RunFor(299ms);
    EXPECT_TRUE(ticks.empty());
    platform.RunFor(1ms);
    EXPECT_EQ(ticks, std::vector<nanoseconds>{600ms});
}

// 4294967286 ms is 49.7 days, past the 24.8 days of int milliseconds that Qt's and the browser's
// timers keep: the platform wakes the timer early and it waits again, for its full length.
TEST_F(TimerTest, AnIntervalBeyondThePlatformsLongestWaitIsWaitedInFull) {
    platform.longestWait = std::chrono::milliseconds(2147483647);
    timer->SetInterval(4294967286u);
    EXPECT_EQ(timer->TimeToNextTick(), 4294967286ms);
    platform.RunFor(4294967285ms);
    EXPECT_TRUE(ticks.empty()) << "woken early, the timer waited again";
    platform.RunFor(1ms);
    EXPECT_EQ(ticks, std::vector<nanoseconds>{4294967286ms});
}

TEST_F(TimerTest, TicksMissedWhileAHandlerRanAreNotMadeUp) {
    timer->SetInterval(15);
    timer->OnTimer = [this](TObject*) {
        ticks.push_back(platform.now - start);
        if (ticks.size() == 1) platform.now += 150ms;  // ten intervals pass in the handler
    };
    platform.RunFor(200ms);
    // With a burst, ten ticks would follow the busy one at once.
    EXPECT_EQ(ticks, (std::vector<nanoseconds>{15ms, 165ms, 180ms, 195ms}))
        << "the next tick keeps to the schedule, the first one still ahead";
}

TEST_F(TimerTest, ALateWakeUpTicksOnceAndKeepsTheSchedule) {
    timer->SetInterval(10);
    platform.now += 37ms;  // the program was busy: three ticks fell due
    timer->Wake();
    EXPECT_EQ(ticks, std::vector<nanoseconds>{37ms});
    EXPECT_EQ(timer->TimeToNextTick(), 3ms) << "the next tick at 40 ms, on the schedule";
}

TEST_F(TimerTest, AnErrorInTheHandlerIsReportedAndTheTicksGoOn) {
    timer->SetInterval(10);
    timer->OnTimer = [this](TObject*) {
        ticks.push_back(platform.now - start);
        throw std::runtime_error("the tick failed");
    };
    platform.RunFor(100ms);
    EXPECT_EQ(ticks.size(), 10u);
    EXPECT_EQ(platform.reports, std::vector<std::string>(10, "the tick failed"));
}
