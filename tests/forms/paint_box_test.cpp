// The paint box puts on the screen what its canvas drew once the drawing code has returned, in
// the tiles that drawing changed.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "canvas/colors.h"
#include "form_core/form.h"
#include "forms/application.h"
#include "forms/form_window.h"
#include "forms/paint_box_view.h"
#include "forms/surface_image.h"

namespace {

// The paint box as the screen shows it (on Qt's offscreen platform, the window's backing store).
QImage Shown(FormWindow& window, const QWidget& box) {
    const QRect area = box.geometry();
    return window.screen()
        ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST(PaintBox, ShowsADrawingEvenWhenAPaintOfAnotherPartComesBeforeItsRequest) {
    TForm form{*Application, 96};
    form.SetBounds(0, 0, 200, 120);
    auto* box = form.Create<TPaintBox>();
    box->SetBounds(0, 0, 160, 100);
    FormWindow window(form);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QWidget* view = window.ViewOf(box);

    box->Canvas().Brush.Color = clRed;
    box->Canvas().Ellipse(120, 60, 140, 80);
    // Qt paints a part far from the disc (as it does for an expose) before the queued request
    // to show the disc's tiles has run.
    view->repaint(0, 0, 32, 32);

    const QImage drawn = SurfaceImage(box->Pixels()).convertToFormat(QImage::Format_RGB32);
    // The deadline only ends the wait when the disc never reaches the screen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(window, *view) == drawn; }, 2000));
}

TEST(PaintBox, ABoxGrownWhileShownShowsItsNewSurface) {
    TForm form{*Application, 96};
    form.SetBounds(0, 0, 400, 260);
    auto* box = form.Create<TPaintBox>();
    box->SetBounds(0, 0, 160, 100);
    FormWindow window(form);
    window.resize(400, 260);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QWidget* view = window.ViewOf(box);

    // The new surface replaces the old one's memory: a view that took the pixels before the
    // resize would show freed memory (under ASan, an error).
    box->SetBounds(0, 0, 320, 200);
    ASSERT_EQ(view->size(), QSize(320, 200));
    box->Canvas().Brush.Color = clBlack;
    box->Canvas().Rectangle(0, 0, 320, 200);
    box->Canvas().Brush.Color = clRed;
    box->Canvas().Ellipse(250, 150, 300, 190);
    view->repaint();
    const QImage drawn = SurfaceImage(box->Pixels()).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(window, *view) == drawn; }, 2000));
}

}  // namespace
