// The window asks Form1's paint box to paint what the platform uncovers, and only that: its
// first showing, a restore, an uncovered part, the window growing over it; Qt's own repaints
// only show the surface again.

#include <QTest>

#include "form_fixture.h"
#include "forms/application.h"

// The tests check the paint box's pixels against a reference surface and the day count against the
// labels. Compare counts differing pixels inside and outside a region, so an empty region puts the
// whole box in `outside`. A platform repaint resets DayCount to 0, while Qt's own repaints leave
// it alone. Most tests first run to a known day, then pause before they compare.
TEST_F(FormTest, FirstShowingDrawsDayZeroAndLeavesTheLabelsEmpty) {
    const Differences d = Compare(form->P1->Pixels(), InitialScene(705, 705), QRegion());
    EXPECT_EQ(d.outside, 0);
    EXPECT_EQ(form->Scene.DayCount, 0);
    EXPECT_EQ(form->Label2->Caption(), "");
    EXPECT_EQ(form->Label3->Caption(), "");
}

TEST(Activation, FirstShowingFillsTheAxisRatiosWithoutWaitingForThePlatform) {
    TForm1 form(*Application, 96);
    FormWindow window(form);
    EXPECT_EQ(form.Scene.AxisRatio, AxisRatios{}) << "zero until the window is activated";
    window.show();  // the platform's own activation, if any, is still queued
    // No events are processed after show(), so the ratios must have been filled inside that call.
    EXPECT_DOUBLE_EQ(form.Scene.AxisRatio[3], 0.9998554895583661);
}

TEST_F(FormTest, ARestoreWhileRunningRestartsTheCountAtDayZero) {
    RunUntilDay(3);
    MinimizeAndRestore(*window);
    EXPECT_EQ(form->Scene.DayCount, 0);
    EXPECT_EQ(Compare(form->P1->Pixels(), InitialScene(705, 705), QRegion()).outside, 0);
    // The repaint leaves Label2 at "3", so a change of text marks the first tick after the
    // restore: 0 + 1 gives "1".
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Label2->Caption() != "3"; }, 2000));
    EXPECT_EQ(form->Label2->Caption(), "1");
}

TEST_F(FormTest, QtsOwnRepaintsKeepTheCount) {
    RunUntilDay(2);
    // Pausing stops the ticks, which would otherwise change the count and the pixels during the
    // wait below.
    Click(form->BitBtn1);
    const Surface frame = form->P1->Pixels();
    window->update();
    window->repaint();
    (void)window->grab();
    window->activateWindow();
    QTest::qWait(50);
    EXPECT_EQ(form->Scene.DayCount, 2);
    EXPECT_EQ(Compare(form->P1->Pixels(), frame, QRegion()).outside, 0);
}

namespace {

struct PartialCase {
    const char* name;
    QRegion area;  // in paint-box coordinates, the paint box being at the window's origin
    void (*repaint)(QWidget& window, const QRegion& area);
};
void PrintTo(const PartialCase& c, std::ostream* out) {
    *out << c.name;
}

class PartialRepaint : public FormTest, public ::testing::WithParamInterface<PartialCase> {};

}  // namespace

TEST_P(PartialRepaint, PaintsDayZeroInTheUncoveredPartAlone) {
    RunUntilDay(2);
    Click(form->BitBtn1);
    const Surface dayTwo = form->P1->Pixels();
    GetParam().repaint(*window, GetParam().area);
    QTest::qWait(50);

    EXPECT_EQ(form->Scene.DayCount, 0);
    const Differences fromDayZero =
        Compare(form->P1->Pixels(), InitialScene(705, 705), GetParam().area);
    const Differences fromDayTwo = Compare(form->P1->Pixels(), dayTwo, GetParam().area);
    EXPECT_EQ(fromDayZero.inside, 0) << "the repainted area shows day 0";
    // Without a visible change in the area, the other two pixel checks would prove little.
    EXPECT_GT(fromDayTwo.inside, 0);
    EXPECT_EQ(fromDayTwo.outside, 0) << "the rest keeps the last frame";
}

// The L shape's bounding rectangle is the whole 705x705 box, so repainting that instead would
// spoil the 500x500 corner that must keep day 2.
INSTANTIATE_TEST_SUITE_P(
    , PartialRepaint,
    ::testing::Values(
        PartialCase{"Uncovered", QRegion(100, 150, 300, 200),
                    [](QWidget& window, const QRegion& area) { Expose(window, area); }},
        PartialCase{"UncoveredLShape", QRegion(0, 500, 705, 205).united(QRegion(500, 0, 205, 705)),
                    [](QWidget& window, const QRegion& area) { Expose(window, area); }},
        PartialCase{"WindowGrowsOverIt",
                    QRegion(0, 0, 705, 705).subtracted(QRegion(0, 0, 400, 300)),
                    [](QWidget& window, const QRegion&) {
                        // Shrinking uncovers nothing; growing back uncovers all but the top left
                        // 400x300, which is the area given above.
                        const QSize size = window.size();
                        window.resize(400, 300);
                        QTest::qWait(20);
                        window.resize(size);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });
