// The application's error report: one line on stderr for every error, and one message box, not
// one per error; a handler failing on every tick of a real timer leaves the loop going on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <stdexcept>
#include <string>
#include <vector>

#include "form_core/form.h"
#include "form_core/timer.h"
#include "forms/application.h"
#include "forms/form_window.h"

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

}  // namespace

TEST(ErrorReport, AHandlerFailingOnEveryTickIsReportedOnceAndTheTicksGoOn) {
    TForm form(*Application, 96);
    form.SetBounds(0, 0, 200, 80);
    TButton* button = form.Create<TButton>();
    button->SetBounds(8, 8, 72, 25);
    TTimer* timer = form.Create<TTimer>();
    FormWindow window(form);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        ++ticks;
        button->SetVisible(false);
        throw std::runtime_error("the tick failed");
    };
    testing::internal::CaptureStderr();
    timer->SetInterval(10);
    // Ten ticks of 10 ms, however slow the machine; the deadline only ends a loop that stopped.
    const bool tenTicks = QTest::qWaitFor([&] { return ticks >= 10; }, 10000);
    timer->SetEnabled(false);
    const std::string stderrText = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(tenTicks) << "the loop goes on after a report: " << ticks << " ticks";
    EXPECT_EQ(CountLines(stderrText, "orrery: the tick failed\n"), ticks);
    const auto reports = VisibleReports();
    ASSERT_EQ(reports.size(), 1u) << "one dialog, not one per tick";
    EXPECT_EQ(reports[0]->text(), "the tick failed");
    EXPECT_FALSE(window.ViewOf(button)->isVisible()) << "the state that the handler reached stays";
    delete reports[0];
}
