// The form library's error report: a handler that throws or leaves a floating-point fault is
// reported on stderr and in one message box, and the event loop goes on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <cfloat>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/timer.h"

namespace {

// Finds reports among all top-level windows, since a test holds no pointer to a box that the
// library opened. Hidden boxes don't count. The list is a copy, so a caller may delete the boxes
// while walking through it.
std::vector<QMessageBox*> VisibleReports() {
    std::vector<QMessageBox*> reports;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box->isVisible()) reports.push_back(box);
    }
    return reports;
}

// Counts occurrences anywhere in the text; passing the line with its line break makes sure that
// nothing follows the message.
int CountLines(const std::string& text, const std::string& line) {
    int count = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        ++count;
    }
    return count;
}

// A shown form with one button, and no report left over from the test before.
class ErrorReport : public ::testing::Test {
protected:
    ErrorReport() {
        form.SetBounds(0, 0, 200, 80);
        button->SetBounds(8, 8, 72, 25);
    }
    void SetUp() override {
        form.show();
        // Clicks and visibility checks need a window that is really on screen, so a form that
        // never appears ends the test here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void TearDown() override {
        // A box left open would be counted by the next test, which expects exactly one or none.
        for (QMessageBox* report : VisibleReports()) delete report;
    }

    TForm form{96};
    TButton* button = new TButton(&form);
};

TEST_F(ErrorReport, AHandlerFailingOnEveryTickIsReportedOnceAndTheTicksGoOn) {
    TTimer timer(&form);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        // Changed before the throw, to show that a failing handler's work is not rolled back.
        button->hide();
        throw std::runtime_error("the tick failed");
    };
    // Starts before the event loop runs, so that the first tick's line is captured too.
    testing::internal::CaptureStderr();
    timer.SetInterval(10);
    // Ten ticks of 10 ms, however slow the machine; the deadline only ends a loop that stopped.
    const bool tenTicks = QTest::qWaitFor([&] { return ticks >= 10; }, 10000);
    // No tick may come between here and the counting, or ticks and the captured lines would
    // disagree.
    timer.SetEnabled(false);
    const std::string stderrText = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(tenTicks) << "the loop goes on after a report: " << ticks << " ticks";
    // Every tick writes its line, though only one dialog opens. The count is compared with ticks,
    // not 10, as more ticks may have run by the time the wait ends.
    EXPECT_EQ(CountLines(stderrText, "orrery: the tick failed\n"), ticks);
    const auto reports = VisibleReports();
    ASSERT_EQ(reports.size(), 1u) << "one dialog, not one per tick";
    EXPECT_EQ(reports[0]->text(), "the tick failed");
    EXPECT_FALSE(button->isVisible()) << "the state that the handler reached stays";
}

struct FaultCase {
    const char* name;
    void (*operation)();
    const char* message;
};
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds only the parameter interface, because TestWithParam would bring in a second testing::Test
// base beside the one from ErrorReport.
class FpuFault : public ErrorReport, public ::testing::WithParamInterface<FaultCase> {};

// Such arithmetic throws nothing in C++; it only sets a status flag and goes on. The report
// therefore depends on the flags being looked at once the handler has returned.
TEST_P(FpuFault, IsReportedAfterTheHandlerInsteadOfPassingSilently) {
    // GetParam is static, so the handler needs no capture.
    button->OnClick = [](TObject*) { GetParam().operation(); };
    testing::internal::CaptureStderr();
    QTest::mouseClick(button, Qt::LeftButton);
    // Ends the capture and drops the text; only the dialog matters here, and gtest allows one
    // stderr capture at a time.
    testing::internal::GetCapturedStderr();
    const auto reports = VisibleReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]->text(), GetParam().message);

    // Removed first, so that a box found after the second click must be new. That handler does
    // nothing, so only a flag left from the first could cause one.
    delete reports[0];
    button->OnClick = [](TObject*) {};
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(VisibleReports().empty()) << "the flags start clean for the next handler";
}

INSTANTIATE_TEST_SUITE_P(, FpuFault,
                         ::testing::Values(FaultCase{"Invalid",
                                                     [] {
                                                         // volatile keeps the compiler from working out the
                                                         // result itself; the division has to happen at run
                                                         // time to set the flag. Zero by zero is invalid,
                                                         // whereas 1 by zero below is a division by zero.
                                                         volatile long double zero = 0;
                                                         volatile long double result = zero / zero;
                                                         (void)result;
                                                     },
                                                     "Invalid floating point operation"},
                                           FaultCase{"DivisionByZero",
                                                     [] {
                                                         volatile long double zero = 0;
                                                         volatile long double result = 1 / zero;
                                                         (void)result;
                                                     },
                                                     "Floating point division by zero"},
                                           FaultCase{"Overflow",
                                                     [] {
                                                         volatile long double big = LDBL_MAX;
                                                         // Twice the largest long double has no finite value,
                                                         // so the result is infinity and the overflow flag is
                                                         // set.
                                                         volatile long double result = big * 2;
                                                         (void)result;
                                                     },
                                                     "Floating point overflow"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
