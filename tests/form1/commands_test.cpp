// Form1's commands and its two handlers of the scene: "Старт" and "Пауза" on their shared spot,
// the interval's commands through the 32-bit wrap, the ticks and the repaints, "Выход".

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "case_name.h"
#include "form1_fixture.h"

using namespace std::chrono_literals;

// Two rounds are played because the second start begins from what the first pause left: it must
// again wait a full 100 ms, not the rest of an earlier wait.
TEST_F(Form1Test, StartAndPauseToggleWhichOfThemIsShown) {
    EXPECT_TRUE(form.BitBtn2->Visible()) << "\"Старт\" is seen at start-up";
    EXPECT_FALSE(form.Timer1->Enabled());
    EXPECT_FALSE(form.Timer1->TimeToNextTick());
    for (int round = 0; round < 2; ++round) {
        Click(form.BitBtn2);
        EXPECT_TRUE(form.Timer1->Enabled());
        EXPECT_EQ(form.Timer1->TimeToNextTick(), 100ms);
        EXPECT_FALSE(form.BitBtn2->Visible()) << "\"Пауза\" uncovered";

        Click(form.BitBtn1);
        EXPECT_FALSE(form.Timer1->Enabled());
        EXPECT_FALSE(form.Timer1->TimeToNextTick()) << "nothing due while paused";
        EXPECT_TRUE(form.BitBtn2->Visible()) << "\"Старт\" covers \"Пауза\" again";
        // BitBtn1 counts as visible even when covered, so the swap rests on BitBtn2's visibility
        // alone.
        EXPECT_TRUE(form.BitBtn1->Visible());
    }
}

namespace {

struct IntervalCase {
    const char* name;
    const char* clicks;  // F: "Быстрее", S: "Медленнее"
    std::uint32_t interval;
    const char* label3;
    // Last and defaulted, so only the rows with a comma name it.
    const char* separator = ".";
};

class IntervalCommands : public Form1Test, public ::testing::WithParamInterface<IntervalCase> {};

}  // namespace

// The interval is unsigned and moves by 10 a click: from 100, eleven "Быстрее" give -10, which is
// 4294967286 modulo 2^32, shown divided by 1000 as 4294967.286.
TEST_P(IntervalCommands, ChangeTheIntervalModulo2To32AndShowItInSeconds) {
    const IntervalCase& c = GetParam();
    // Set after the fixture has shown the form but before any click, so the label has to take the
    // separator in force when a click writes it.
    platform.separator = c.separator;
    // An empty string skips the loop, and the checks then see the start-up state: 100 ms and an
    // empty label. Any letter but F counts as "Медленнее".
    for (const char* click = c.clicks; *click; ++click) {
        Click(*click == 'F' ? form.Button1 : form.Button2);
    }
    EXPECT_EQ(form.Timer1->Interval(), c.interval);
    EXPECT_EQ(form.Label3->Caption(), c.label3);
}

// The last row adds 10 to 4294967286 and reaches exactly 2^32, so the interval is 0 again and the
// label shows "0" with no decimals.
INSTANTIATE_TEST_SUITE_P(
    , IntervalCommands,
    ::testing::Values(IntervalCase{"empty until the first click", "", 100, ""},
                      IntervalCase{"faster", "F", 90, "0.09"},
                      IntervalCase{"faster with a comma", "F", 90, "0,09", ","},
                      IntervalCase{"slower", "S", 110, "0.11"},
                      IntervalCase{"ten faster reach zero", "FFFFFFFFFF", 0, "0"},
                      IntervalCase{"eleven faster wrap", "FFFFFFFFFFF", 4294967286u, "4294967.286"},
                      IntervalCase{"the wrapped one with a comma has no grouping", "FFFFFFFFFFF",
                                   4294967286u, "4294967,286", ","},
                      IntervalCase{"slower wraps back to zero", "FFFFFFFFFFFS", 0, "0"}),
    NameField());

TEST_F(Form1Test, NoTickComesWhileTheIntervalIsZeroOrWrapped) {
    // Ten steps of 10 ms take the interval from 100 to exactly 0.
    for (int i = 0; i < 10; ++i) Click(form.Button1);
    Click(form.BitBtn2);
    EXPECT_TRUE(form.Timer1->Enabled()) << "running, with nothing due";
    EXPECT_FALSE(form.Timer1->TimeToNextTick());
    RunFor(24h);
    EXPECT_EQ(form.Label2->Caption(), "");

    Click(form.Button1);  // 4294967286 ms
    EXPECT_EQ(form.Timer1->TimeToNextTick(), 4294967286ms);
    // 49 days are 4233600000 ms, about 17 hours short of the wrapped interval, so the tick is
    // still pending and the label must stay empty.
    RunFor(24h * 49);
    EXPECT_EQ(form.Label2->Caption(), "");

    Click(form.Button2);  // back to 0
    Click(form.Button2);  // 10 ms: the animation moves again
    RunFor(10ms);
    // The first tick of the whole test: had any of the long waits ticked, the number would be
    // higher.
    EXPECT_EQ(form.Label2->Caption(), "1");
}

TEST_F(Form1Test, ANewIntervalGovernsTheTicksFromTheClickOn) {
    Click(form.BitBtn2);
    RunFor(50ms);
    // The click comes 50 ms into a 100 ms wait. The old wait would end 50 ms later and a shortened
    // one 40 ms later; silence for 89 ms rules out both.
    Click(form.Button1);  // 90 ms, from now
    RunFor(89ms);
    EXPECT_EQ(form.Label2->Caption(), "");
    RunFor(1ms);
    EXPECT_EQ(form.Label2->Caption(), "1");
}

TEST_F(Form1Test, EachTickDrawsTheNextDaysFrameAndShowsItsNumber) {
    EXPECT_EQ(form.Label2->Caption(), "") << "empty until the first tick";
    // With no area given, no pixel is inside, so `outside` counts every difference in the picture.
    EXPECT_EQ(Compare(form.P1->Pixels(), Frame(std::nullopt)).outside, 0) << "day 0 at first";
    Click(form.BitBtn2);
    RunFor(300ms);
    EXPECT_EQ(form.Label2->Caption(), "3");
    EXPECT_EQ(form.Scene.DayCount, 3);
    EXPECT_EQ(Compare(form.P1->Pixels(), Frame(3)).outside, 0);
}

TEST_F(Form1Test, ARepaintWhileRunningRestartsTheCountAtDayZero) {
    Click(form.BitBtn2);
    RunFor(300ms);
    // The rectangle covers the whole 705-pixel box, so no pixel of the third frame may remain.
    form.P1->Paint({{0, 0, 705, 705}});
    EXPECT_EQ(form.Scene.DayCount, 0);
    EXPECT_EQ(Compare(form.P1->Pixels(), Frame(std::nullopt)).outside, 0);
    EXPECT_EQ(form.Label2->Caption(), "3") << "a repaint leaves Label2 alone";
    // The next tick counts on from the repaint's day 0 and shows 1, not 4.
    RunFor(100ms);
    EXPECT_EQ(form.Label2->Caption(), "1");
}

TEST_F(Form1Test, APartialRepaintWhilePausedLeavesAMixedPicture) {
    Click(form.BitBtn2);
    RunFor(200ms);
    Click(form.BitBtn1);
    // Right and bottom are exclusive: Compare takes x from 100 to 399 and y from 150 to 349 as
    // inside.
    const ClipRect area{100, 150, 400, 350};
    form.P1->Paint({area});
    const Differences fromDayZero = Compare(form.P1->Pixels(), Frame(std::nullopt), area);
    const Differences fromDayTwo = Compare(form.P1->Pixels(), Frame(2), area);
    EXPECT_EQ(fromDayZero.inside, 0) << "the repainted area shows day 0";
    // Shows that the two days differ within the area; without that, the match with day 0 would
    // prove nothing.
    EXPECT_GT(fromDayTwo.inside, 0);
    EXPECT_EQ(fromDayTwo.outside, 0) << "the rest keeps the last frame";
    // Even a partial repaint resets the count for the whole scene.
    EXPECT_EQ(form.Scene.DayCount, 0);
}

TEST_F(Form1Test, TheDayLabelShowsTheWrapToTheMostNegativeDay) {
    // Set directly, since no test could tick that far; the next tick's increment must wrap to
    // INT32_MIN.
    form.Scene.DayCount = INT32_MAX;
    Click(form.BitBtn2);
    RunFor(100ms);
    EXPECT_EQ(form.Label2->Caption(), "-2147483648");
}

TEST_F(Form1Test, ExitClosesTheWindowWhetherPausedOrRunning) {
    Click(form.BitBtn2);
    EXPECT_FALSE(form.Closed());
    Click(form.BitBtn3);
    EXPECT_TRUE(form.Closed());
}

TEST(Form1Activation, FillsTheAxisRatiosOnTheFirstShowing) {
    FakePlatform platform;
    // Built without the fixture, whose constructor already shows the form and would hide the zero
    // state before activation.
    TForm1 form(platform);
    EXPECT_EQ(form.Scene.AxisRatio, AxisRatios{}) << "zero until the window is activated";
    form.Show();
    EXPECT_DOUBLE_EQ(form.Scene.AxisRatio[3], 0.9998554895583661);
}
