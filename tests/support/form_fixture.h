#pragma once

#include <gtest/gtest.h>

#include <QRegion>
#include <cstdint>
#include <memory>

#include "canvas/surface.h"
#include "form1/form1.h"
#include "forms/form_window.h"

/// The scene of day 0 on a paint box of `width` x `height`, drawn headless.
Surface InitialScene(int width, int height);

/// Pixels of `actual` that differ from `expected` inside `area`, and outside it.
struct Differences {
    int inside = 0;
    int outside = 0;
};
Differences Compare(const Surface& actual, const Surface& expected, const QRegion& area);

/// Sends the window an expose of `region` (window coordinates), as the platform does when it
/// uncovers part of it; an empty region means the window is no longer visible at all.
void Expose(QWidget& window, const QRegion& region);

/// Hides then shows the window again as the platform does for a minimize and restore.
void MinimizeAndRestore(QWidget& window);

/// Form1 and its window, shown on the offscreen platform, with the C locale's decimal point.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The widget that shows `control`.
    QWidget* View(const TControl* control) const { return window->ViewOf(control); }
    /// A click of the mouse on the widget of `control`.
    void Click(const TControl* control);
    /// Clicks "Старт" and waits until Label2 shows at least `days`.
    void RunUntilDay(std::int32_t days);

    std::unique_ptr<TForm1> form;
    std::unique_ptr<FormWindow> window;
};
