// What the Qt application gives the forms as their platform: the timers' wake-ups through Qt's
// event loop, for every 32-bit interval, and the decimal separator of the user's locale.

#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>

#include "form_core/form.h"
#include "form_core/timer.h"
#include "forms/application.h"

namespace {

// Messages that Qt logs while a test runs, e.g. a QTimer refusing a negative interval.
int qtWarnings = 0;
void CountWarnings(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtDebugMsg && type != QtInfoMsg) ++qtWarnings;
}

}  // namespace

TEST(QtPlatform, WakesATimerThroughTheEventLoop) {
    TForm form(*Application, 96);
    TTimer* timer = form.Create<TTimer>();
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    timer->SetInterval(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    timer->SetEnabled(false);
    const int stopped = ticks;
    QTest::qWait(50);
    EXPECT_EQ(ticks, stopped) << "no wake-up after the timer stopped";
}

TEST(QtPlatform, AnIntervalBeyondIntMillisecondsWaitsWithoutComplaint) {
    qtWarnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(CountWarnings);
    TForm form(*Application, 96);
    TTimer* timer = form.Create<TTimer>();
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    timer->SetInterval(4294967286u);
    QTest::qWait(100);
    qInstallMessageHandler(previous);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(qtWarnings, 0);
}

TEST(QtPlatform, TheDecimalSeparatorIsTheLocales) {
    QLocale::setDefault(QLocale(QLocale::Russian));
    EXPECT_EQ(Application->DecimalSeparator(), ",");
    // Pashto's separator, U+066B, is two bytes in UTF-8: it comes whole.
    QLocale::setDefault(QLocale(QLocale::Pashto, QLocale::Afghanistan));
    EXPECT_EQ(Application->DecimalSeparator(), "\u066B");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Application->DecimalSeparator(), ".");
}
