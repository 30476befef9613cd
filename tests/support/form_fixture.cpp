/*
 * Builds Form1 and its real window for each test and gives tests the means to drive and check
 * them: mouse clicks, expose events sent straight to the window, a wait for a given day, and a
 * pixel count against a scene drawn without a window. Click and RunUntilDay go through the form
 * and window that SetUp makes, so they work only between SetUp and TearDown.
 */
#include "form_fixture.h"

#include <QApplication>
#include <QExposeEvent>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include "canvas/raster_canvas.h"
#include "forms/application.h"
#include "render/frames.h"

Surface InitialScene(int width, int height) {
    Surface surface(width, height);
    RasterCanvas canvas(surface);
    SceneState scene;
    DrawInitialScene(canvas, scene, width, height);
    return surface;
}

Differences Compare(const Surface& actual, const Surface& expected, const QRegion& area) {
    Differences found;
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        ADD_FAILURE() << "surface " << actual.Width() << "x" << actual.Height() << ", expected "
                      << expected.Width() << "x" << expected.Height();
        // Both counts are still 0 here; the failure added above is what fails the test.
        return found;
    }
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            if (actual.Pixel(x, y) == expected.Pixel(x, y)) continue;
            (area.contains(QPoint(x, y)) ? found.inside : found.outside) += 1;
        }
    }
    return found;
}

void Expose(QWidget& window, const QRegion& region) {
    QExposeEvent event(region);
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}

void MinimizeAndRestore(QWidget& window) {
    Expose(window, QRegion());
    Expose(window, QRegion(window.rect()));
}

void FormTest::SetUp() {
    QLocale::setDefault(QLocale::c());
    form = std::make_unique<TForm1>(*Application, 96);
    window = std::make_unique<FormWindow>(*form);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void FormTest::TearDown() {
    // The window was built on *form, so it must go first.
    window.reset();
    form.reset();
    // All tests share one application, so a message box left open would still be there in the next
    // test. The loop runs over a list returned by value, which deleting a box does not disturb.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(window)) delete window;
    }
    QLocale::setDefault(QLocale::c());
}

void FormTest::Click(const TControl* control) {
    QTest::mouseClick(View(control), Qt::LeftButton);
}

void FormTest::RunUntilDay(std::int32_t days) {
    Click(form->BitBtn2);
    // The limit grows with the days: for 10 days it is 5000 + 2000 = 7000 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Label2->Caption() == std::to_string(days); },
                                5000 + 200 * days))
        << "Label2 shows \"" << form->Label2->Caption() << "\"";
}
