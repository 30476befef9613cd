/*
 * Clicks the form's buttons and checks what follows in the timer, the labels and the application's
 * loop. Start and pause share one spot, so the tests ask which button lies on top as well as
 * whether the timer is armed. The interval is an unsigned 32-bit count of milliseconds that wraps,
 * and its extremes are tried both as label text and as real waiting time. The exit test runs the
 * application's own loop and drives it with timers queued beforehand.
 */
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <string>

#include "form_fixture.h"
#include "forms/application.h"

namespace {

// The button on top at the shared spot of "Старт" and "Пауза".
QWidget* OnTheSharedSpot(TForm1& form) {
    // childAt returns the topmost visible child at the point, so it tells which of two overlapping
    // buttons a user would hit.
    return form.childAt(form.BitBtn1->geometry().center());
}

}  // namespace

TEST_F(FormTest, StartAndPauseToggleOnTheSharedSpot) {
    EXPECT_EQ(OnTheSharedSpot(*form), form->BitBtn2) << "\"Старт\" lies on top at start-up";
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_FALSE(form->Timer1->TimeToNextTick());

    for (int round = 0; round < 2; ++round) {
        Click(form->BitBtn2);
        EXPECT_TRUE(form->Timer1->Enabled());
        EXPECT_TRUE(form->Timer1->TimeToNextTick());
        EXPECT_EQ(OnTheSharedSpot(*form), form->BitBtn1) << "\"Пауза\" uncovered";
        EXPECT_FALSE(form->BitBtn2->isVisible());

        Click(form->BitBtn1);
        EXPECT_FALSE(form->Timer1->Enabled());
        EXPECT_FALSE(form->Timer1->TimeToNextTick()) << "no timer armed while paused";
        EXPECT_EQ(OnTheSharedSpot(*form), form->BitBtn2) << "\"Старт\" covers \"Пауза\" again";
        // A covered widget still counts as visible to Qt: BitBtn1 lies under BitBtn2 and is not
        // hidden.
        EXPECT_TRUE(form->BitBtn1->isVisible() && form->BitBtn1->isEnabled());
    }
}

TEST_F(FormTest, BitButtonsShowAPictureOfTheirKind) {
    const QIcon abort = form->BitBtn1->icon();
    const QIcon ignore = form->BitBtn2->icon();
    const QIcon close = form->BitBtn3->icon();
    for (const QIcon* picture : {&abort, &ignore, &close}) EXPECT_FALSE(picture->isNull());
    EXPECT_NE(abort.cacheKey(), ignore.cacheKey());
    EXPECT_NE(ignore.cacheKey(), close.cacheKey());
}

struct IntervalCase {
    const char* name;
    const char* clicks;  // F: "Быстрее", S: "Медленнее"
    std::uint32_t interval;
    const char* label3;
    QLocale::Language language = QLocale::C;
};
// googletest finds this by argument type and prints the name in place of the struct's bytes.
void PrintTo(const IntervalCase& c, std::ostream* out) {
    *out << c.name;
}

// FormTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class IntervalCommands : public FormTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalCommands, ChangeTheIntervalModulo2To32AndShowItInSeconds) {
    const IntervalCase& c = GetParam();
    // Set before the clicks, because a click writes the label's text in the locale of that moment.
    QLocale::setDefault(QLocale(c.language));
    for (const char* click = c.clicks; *click; ++click) {
        Click(*click == 'F' ? form->Button1 : form->Button2);
    }
    EXPECT_EQ(form->Timer1->Interval(), c.interval);
    EXPECT_EQ(form->Label3->Caption(), c.label3);
}

// A click moves the interval by 10 ms from 100. Eleven "F" give -10, which modulo 2^32 is
// 4294967296 - 10 = 4294967286 and shows as 4294967.286; one "S" then adds 10 and comes back to 0.
INSTANTIATE_TEST_SUITE_P(
    , IntervalCommands,
    ::testing::Values(IntervalCase{"EmptyUntilTheFirstClick", "", 100, ""},
                      IntervalCase{"Faster", "F", 90, "0.09"},
                      IntervalCase{"FasterUnderARussianLocale", "F", 90, "0,09", QLocale::Russian},
                      IntervalCase{"Slower", "S", 110, "0.11"},
                      IntervalCase{"TenFasterReachZero", "FFFFFFFFFF", 0, "0"},
                      IntervalCase{"ElevenFasterWrap", "FFFFFFFFFFF", 4294967286u, "4294967.286"},
                      IntervalCase{"WrappedRussianHasNoGrouping", "FFFFFFFFFFF", 4294967286u,
                                   "4294967,286", QLocale::Russian},
                      IntervalCase{"SlowerWrapsBackToZero", "FFFFFFFFFFFS", 0, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, NoTickComesWhileTheIntervalIsZeroOrWrapped) {
    for (int i = 0; i < 10; ++i) Click(form->Button1);
    Click(form->BitBtn2);
    EXPECT_FALSE(form->Timer1->TimeToNextTick()) << "running, but interval 0 arms nothing";
    // 250 ms is longer than the initial interval of 100, so a timer still using it would have
    // ticked.
    QTest::qWait(250);
    EXPECT_EQ(form->Label2->Caption(), "");

    Click(form->Button1);  // 4294967286 ms
    const auto next = form->Timer1->TimeToNextTick();
    ASSERT_TRUE(next) << "the wrapped interval is a long wait, not an int that went negative";
    // A second of slack covers the time since the timer was armed.
    EXPECT_GT(next->count(), 4294967286 - 1000);
    QTest::qWait(250);
    EXPECT_EQ(form->Label2->Caption(), "");

    Click(form->Button2);  // back to 0
    Click(form->Button2);  // 10 ms: the animation moves again
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Label2->Caption().empty(); }, 2000));
}

TEST(Exit, ExitEndsTheLoopAtOnceWithStatusZeroEvenWithAReportShowing) {
    TForm1* main = nullptr;
    Application->CreateForm(main);
    QTimer::singleShot(0, [] { Application->ShowException("a report is showing"); });
    QTimer::singleShot(200, [main] { QTest::mouseClick(main->BitBtn3, Qt::LeftButton); });
    // If the click does not end the loop, this does so with status 1, which turns a hang into a
    // failure.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application->Run(), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(main->isVisible());
}
