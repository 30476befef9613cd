#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"
#include "model/wrap.h"
#include "render/frames.h"

namespace {

// One surface drawn on as the window draws it, tick after tick, with repaints of parts of it
// and changes of size between, against what each step must show: a tick frame drawn on a fresh
// surface, and after a repaint the day-0 scene inside the repainted area. The retained surface
// clears only what it drew before, so every step is compared pixel for pixel; and every pixel a
// step changes must lie in what the canvas reports as changed, which the window presents.
class RetainedSurface : public testing::Test {
protected:
    Surface surface{kStoredPaintBoxSide, kStoredPaintBoxSide};
    RasterCanvas canvas{surface};
    SceneState scene;
    Surface expected{kStoredPaintBoxSide, kStoredPaintBoxSide};

    void SetUp() override { scene.FillAxisRatio(); }

    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            const Surface before = surface;
            canvas.ForgetChanges();
            DrawTickFrame(canvas, scene, surface.Width(), surface.Height(),
                          [](const std::string&) {});
            Surface fresh(surface.Width(), surface.Height());
            RasterCanvas freshCanvas(fresh);
            DrawTickFrameOfDay(freshCanvas, surface.Width(), surface.Height(), scene.DayCount);
            expected = fresh;
            Check("tick to day " + std::to_string(scene.DayCount), before);
        }
    }

    void Repaint(const std::vector<ClipRect>& area) {
        const Surface before = surface;
        canvas.ForgetChanges();
        canvas.SetClipRegion(area);
        canvas.Brush.Color = clPurple;  // the window's colour, as a repaint starts
        DrawInitialScene(canvas, scene, surface.Width(), surface.Height());
        canvas.ClearClipRegion();
        Surface initial(surface.Width(), surface.Height());
        SceneState fresh;
        RasterCanvas freshCanvas(initial);
        DrawInitialScene(freshCanvas, fresh, surface.Width(), surface.Height());
        for (const ClipRect& rect : area) {
            for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, surface.Height()); ++y) {
                for (int x = std::max(rect.Left, 0); x < std::min(rect.Right, surface.Width());
                     ++x) {
                    expected.SetPixel(x, y, initial.Pixel(x, y));
                }
            }
        }
        Check("repaint of " + std::to_string(area.size()) + " rectangles", before);
    }

    void Resize(int width, int height) {
        surface.Resize(width, height);
        expected.Resize(width, height);
    }

private:
    void Check(const std::string& step, const Surface& before) {
        int wrong = 0;
        int unreported = 0;
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                wrong += surface.Pixel(x, y) != expected.Pixel(x, y);
                const bool changed = before.Width() != surface.Width() ||
                                     before.Height() != surface.Height() ||
                                     before.Pixel(x, y) != surface.Pixel(x, y);
                unreported += changed && !Reported(x, y);
            }
        }
        EXPECT_EQ(wrong, 0) << step << ": pixels that differ from a fresh drawing";
        EXPECT_EQ(unreported, 0) << step << ": changed pixels left out of the changes";
    }

    bool Reported(int x, int y) const {
        if (canvas.ChangedEverything()) return true;
        for (const ClipRect& rect : canvas.Changes()) {
            if (x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom) return true;
        }
        return false;
    }
};

TEST_F(RetainedSurface, DrawsWhatAFreshSurfaceShowsTickAfterTick) {
    Repaint({{0, 0, kStoredPaintBoxSide, kStoredPaintBoxSide}});
    Tick(30);
}

TEST_F(RetainedSurface, DrawsWhatAFreshSurfaceShowsFromItsFirstTick) {
    Tick(5);
}

TEST_F(RetainedSurface, DrawsWhatAFreshSurfaceShowsAcrossTheWrap) {
    scene.DayCount = WrapSub(INT32_MAX, 20);
    Tick(40);
    EXPECT_LT(scene.DayCount, 0);
}

TEST_F(RetainedSurface, ClearsWhatAPartialRepaintDrew) {
    Tick(3);
    Repaint({{0, 500, 705, 705}, {500, 0, 705, 500}});  // an uncovered L
    Tick(2);
    Repaint({{300, 300, 420, 380}});
    Repaint({});  // a repaint with nothing to draw
    Tick(2);
}

TEST_F(RetainedSurface, ClearsEverythingAfterTheSurfaceChangesSize) {
    Tick(3);
    Resize(500, 380);
    Tick(3);
    Resize(882, 882);  // a higher resolution's paint box
    Repaint({{705, 0, 882, 882}, {0, 705, 705, 882}});
    Tick(3);
}

// More boxes between two clears than the record keeps (a tick's frame, then small discs all over
// the surface): the record is dropped, and the next tick clears the whole surface; a record that
// kept its first boxes and no others would leave the last discs on the screen.
TEST_F(RetainedSurface, ClearsEverythingAfterMoreBoxesThanTheRecordKeeps) {
    Tick(2);
    canvas.Brush.Color = clRed;
    constexpr int kColumns = 64;
    constexpr int kStep = kStoredPaintBoxSide / kColumns;
    for (std::size_t i = 0; i <= RasterCanvas::kRecordKept; ++i) {
        const int x = static_cast<int>(i % kColumns) * kStep;
        const int y = static_cast<int>(i / kColumns) * kStep;
        canvas.Ellipse(x, y, x + 6, y + 6);
    }
    Tick(2);
}

}  // namespace
