/*
 * Makes event handlers fail and checks what the user gets to see: one message box, and for a
 * thrown exception also a line on stderr per failure. The first test throws from every timer tick,
 * so it can tell a dialog shown once from one shown each time. The parameterized test does faulty
 * arithmetic in a button handler, which throws nothing itself, and expects the report once the
 * handler has returned. Both look for the dialogs among the application's top-level widgets.
 */
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <cfloat>
#include <stdexcept>
#include <string>

#include "form_fixture.h"

namespace {

// The pointers are borrowed from Qt and dangle once a box is deleted, so the list has to be
// fetched again after such a change.
std::vector<QMessageBox*> VisibleReports() {
    std::vector<QMessageBox*> reports;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box->isVisible()) reports.push_back(box);
    }
    return reports;
}

// Finds the text anywhere, not only at a line's start; the newline that the caller includes pins
// the end of the message.
int CountLines(const std::string& text, const std::string& line) {
    int count = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

TEST_F(FormTest, AHandlerFailingOnEveryTickIsReportedOnceAndTheTicksGoOn) {
    int ticks = 0;
    form->Timer1->OnTimer = [&](TObject*) {
        // Counted before the throw, or failing ticks would never be counted and the wait below
        // would run to its deadline.
        ++ticks;
        throw std::runtime_error("the tick failed");
    };
    // Each click takes 10 ms off the initial 100 ms: 100 - 9 * 10 = 10.
    for (int i = 0; i < 9; ++i) Click(form->Button1);  // 10 ms
    testing::internal::CaptureStderr();
    Click(form->BitBtn2);
    // Ten ticks of 10 ms, however slow the machine (an emulator takes several times as long); the
    // deadline only ends a loop that has stopped.
    const bool tenTicks = QTest::qWaitFor([&] { return ticks >= 10; }, 10000);
    const std::string stderrText = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(tenTicks) << "the loop goes on after a report: " << ticks << " ticks";
    // Compared with the counter, not with 10, because more ticks may run before the wait notices
    // that ten have passed. No events are handled between the wait and the end of the capture, so
    // the two numbers belong together.
    EXPECT_EQ(CountLines(stderrText, "orrery: the tick failed\n"), ticks);
    const auto reports = VisibleReports();
    ASSERT_EQ(reports.size(), 1u) << "one dialog, not one per tick";
    EXPECT_EQ(reports[0]->text(), "the tick failed");
    EXPECT_FALSE(form->BitBtn2->isVisible()) << "the state that the handler reached stays";
}

// The operation is a plain function pointer, so its lambda can capture nothing. The name becomes
// part of the test's name and must stay alphanumeric.
struct FaultCase {
    const char* name;
    void (*operation)();
    const char* message;
};
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class FpuFault : public FormTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FpuFault, IsReportedAfterTheHandlerInsteadOfPassingSilently) {
    form->Button1->OnClick = [](TObject*) { GetParam().operation(); };
    testing::internal::CaptureStderr();
    Click(form->Button1);
    // The text is dropped: the capture only keeps the expected report out of the test's output.
    testing::internal::GetCapturedStderr();
    const auto reports = VisibleReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]->text(), GetParam().message);

    // The box must go first, or the second search would find it again. With an empty handler in
    // place, a new report could only come from a flag left over from the first click.
    delete reports[0];
    form->Button1->OnClick = [](TObject*) {};
    Click(form->Button1);
    EXPECT_TRUE(VisibleReports().empty()) << "the flags start clean for the next handler";
}

INSTANTIATE_TEST_SUITE_P(, FpuFault,
                         ::testing::Values(FaultCase{"Invalid",
                                                     [] {
                                                         // Volatile keeps the division at run time; folded by
                                                         // the compiler, it would raise no flag. Zero by zero
                                                         // is the invalid operation, while a nonzero
                                                         // numerator, as in the next case, gives a division
                                                         // by zero.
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
                                                         // The largest long double is needed here: twice the
                                                         // largest double could still fit where long double
                                                         // is wider.
                                                         volatile long double big = LDBL_MAX;
                                                         volatile long double result = big * 2;
                                                         (void)result;
                                                     },
                                                     "Floating point overflow"}),
                         [](const auto& info) { return std::string(info.param.name); });
