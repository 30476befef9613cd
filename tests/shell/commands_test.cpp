// Form1's commands through its window: the buttons clicked where they lie on the screen, the
// pictures of the bit buttons, the locale's separator in Label3, and "Выход" ending the loop.

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "form_fixture.h"
#include "forms/application.h"

namespace {

// The button on top at the shared spot of "Старт" and "Пауза".
QWidget* OnTheSharedSpot(FormWindow& window, const TForm1& form) {
    // childAt skips hidden widgets and returns the topmost one at the point, which is the button a
    // real click there would reach.
    return window.childAt(window.ViewOf(form.BitBtn1)->geometry().center());
}

}  // namespace

TEST_F(FormTest, StartAndPauseToggleOnTheSharedSpot) {
    EXPECT_EQ(OnTheSharedSpot(*window, *form), View(form->BitBtn2)) << "\"Старт\" on top";
    // The second round shows that a start and a pause bring the buttons back to where they began.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(OnTheSharedSpot(*window, *form), Qt::LeftButton);
        EXPECT_TRUE(form->Timer1->Enabled());
        EXPECT_EQ(OnTheSharedSpot(*window, *form), View(form->BitBtn1)) << "\"Пауза\" uncovered";

        QTest::mouseClick(OnTheSharedSpot(*window, *form), Qt::LeftButton);
        EXPECT_FALSE(form->Timer1->Enabled());
        EXPECT_EQ(OnTheSharedSpot(*window, *form), View(form->BitBtn2))
            << "\"Старт\" covers \"Пауза\" again";
        // A covered widget still counts as visible: BitBtn1 stays shown beneath BitBtn2 and is not
        // hidden.
        EXPECT_TRUE(View(form->BitBtn1)->isVisible());
    }
}

TEST_F(FormTest, BitButtonsShowAPictureOfTheirKind) {
    // The cast is unchecked, so this may be used only for controls whose view is a QPushButton.
    const auto icon = [&](const TControl* button) {
        return static_cast<QPushButton*>(View(button))->icon();
    };
    const QIcon abort = icon(form->BitBtn1);
    const QIcon ignore = icon(form->BitBtn2);
    const QIcon close = icon(form->BitBtn3);
    for (const QIcon* picture : {&abort, &ignore, &close}) EXPECT_FALSE(picture->isNull());
    EXPECT_NE(abort.cacheKey(), ignore.cacheKey());
    EXPECT_NE(ignore.cacheKey(), close.cacheKey());
    EXPECT_TRUE(icon(form->Button1).isNull());
}

TEST_F(FormTest, TheIntervalIsShownWithTheSeparatorOfTheUsersLocale) {
    QLocale::setDefault(QLocale(QLocale::Russian));
    // The first click gives 0.09. Ten more steps of 10 ms take 90 ms to -10, which as an unsigned
    // 32-bit count is 2^32 - 10 = 4294967286 ms, shown in seconds.
    for (int i = 0; i < 11; ++i) Click(form->Button1);
    EXPECT_EQ(form->Label3->Caption(), "4294967,286");
    EXPECT_EQ(static_cast<QLabel*>(View(form->Label3))->text().toStdString(), "4294967,286");
}

TEST_F(FormTest, ATickReachesTheWindowThroughQtsTimer) {
    RunUntilDay(2);
    // The widget is held against the caption and not against 2, so the check does not depend on
    // the exact day.
    EXPECT_EQ(static_cast<QLabel*>(View(form->Label2))->text().toStdString(),
              form->Label2->Caption());
}

TEST(Exit, ExitEndsTheLoopAtOnceWithStatusZeroEvenWithAReportShowing) {
    TForm1* main = nullptr;
    Application->CreateForm(main);
    // Run blocks until the loop ends, so the timers are set beforehand: the report at once, the
    // click after 200 ms, when the report is up.
    QTimer::singleShot(0, [] { Application->ShowException("a report is showing"); });
    QTimer::singleShot(200, [] {
        QWidget* exit = nullptr;
        // The button is found by its visible text among the application's widgets, as this test
        // has no fixture to map a control to its view.
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* button = qobject_cast<QPushButton*>(widget);
            if (button && button->isVisible() && button->text() == QStringLiteral("Выход")) {
                exit = button;
            }
        }
        QTest::mouseClick(exit, Qt::LeftButton);
    });
    // If the click fails to end the loop, this ends it with status 1, so the test fails instead of
    // hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application->Run(), 0);
    // Reading the capture ends it; the text is dropped, which keeps it out of the test's output.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(main->Closed());
}
