#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "canvas/raster_canvas.h"
#include "fake_platform.h"
#include "form1/form1.h"
#include "render/frames.h"

/// Form1 shown on a platform the test drives: activated and painted as on its first showing.
class Form1Test : public ::testing::Test {
protected:
    Form1Test() {
        form.Show();
        form.P1->Paint({{0, 0, form.P1->Width(), form.P1->Height()}});
    }

    /// A click of the mouse on `button`: the platform gives it the focus, then the click.
    void Click(TButton* button) {
        form.FocusMoved(button);
        button->Click();
    }
    void RunFor(std::chrono::milliseconds time) { platform.RunFor(time); }

    FakePlatform platform;
    TForm1 form{platform};
};

/// A frame drawn headless: the tick frame that brings the count to `day`, or the scene of day 0
/// for nothing.
inline Surface Frame(std::optional<std::int32_t> day, int side = kStoredPaintBoxSide) {
    Surface surface(side, side);
    RasterCanvas canvas(surface);
    if (day) {
        DrawTickFrameOfDay(canvas, side, side, *day);
    } else {
        SceneState scene;
        DrawInitialScene(canvas, scene, side, side);
    }
    return surface;
}

/// How many pixels of `actual` differ from `expected` inside the rectangle, and outside it.
struct Differences {
    int inside = 0;
    int outside = 0;
};
inline Differences Compare(const Surface& actual, const Surface& expected,
                           const ClipRect& area = {}) {
    Differences found;
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            if (actual.Pixel(x, y) == expected.Pixel(x, y)) continue;
            const bool in = x >= area.Left && x < area.Right && y >= area.Top && y < area.Bottom;
            (in ? found.inside : found.outside) += 1;
        }
    }
    return found;
}
