/*
 * Draws scenes on a RecordingCanvas, which keeps the kind, box and brush colour of each shape in
 * drawing order, so a frame can be checked without pixels. TickAfter sets up a scene, runs one
 * tick and returns the scene with the day text, while the caller's canvas holds the shapes.
 * ExpectedColours lists the colours in that same order, so the shape index ties the two together.
 * The tests cover the day count and its wrap, the centre, and the day-0 scene against the tick
 * that reaches day 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/recording_canvas.h"
#include "model/asteroid_belt.h"
#include "render/frames.h"
#include "scene_index.h"

namespace {

using Kind = RecordingCanvas::Kind;
constexpr TColor kLightGreen = 0x009BF9B2;

// A tick on an activated scene whose count stood at `before`: the scene as the tick leaves it and
// the day text it showed.
struct Tick {
    SceneState scene;
    std::string shown;
};

Tick TickAfter(std::int32_t before, RecordingCanvas& canvas, int w = 705, int h = 705) {
    Tick tick;
    tick.scene.FillAxisRatio();
    tick.scene.DayCount = before;
    DrawTickFrame(canvas, tick.scene, w, h, [&](const std::string& text) {
        EXPECT_TRUE(canvas.Shapes().empty()) << "the day is shown before anything is drawn";
        tick.shown = text;
    });
    return tick;
}

// The brush colour of every shape of a frame, built from the catalogue's cycles.
std::vector<TColor> ExpectedColours() {
    const std::vector<TColor> cycle = {clLime, clOlive, kLightGreen, cl3DLight};
    std::vector<TColor> c = {clBlack, clYellow, clSkyBlue, cl3DLight, kLightGreen,
                             clOlive, clRed,    clLime,    cl3DLight};
    auto satellites = [&](int n) {
        // i restarts with each call, so a group of satellites begins at clLime: 16 make four
        // rounds of the cycle, 8 make two.
        for (int i = 0; i < n; ++i) c.push_back(cycle[i % 4]);
    };
    c.push_back(clTeal);
    satellites(16);
    c.push_back(clCream);
    satellites(16);
    c.push_back(kLightGreen);
    c.push_back(clSilver);
    satellites(16);
    c.push_back(clMaroon);
    satellites(8);
    c.push_back(clInactiveCaptionText);
    c.push_back(kLightGreen);
    const std::vector<TColor> beltTail = {clPurple, clMaroon, clGray,   clNavy,   clPurple,
                                          clBlue,   clBlue,   clPurple, clMaroon, clGray,
                                          clNavy,   clPurple, clBlue};
    // An iteration is 14 discs, a leading one and the 13 of beltTail. 12 iterations led by clOlive
    // and 10 led by clBlue make 308, which with the 72 colours before them gives 380.
    for (int i = 0; i < 12; ++i) {
        c.push_back(clOlive);
        c.insert(c.end(), beltTail.begin(), beltTail.end());
    }
    for (int i = 0; i < 10; ++i) {
        c.push_back(clBlue);
        c.insert(c.end(), beltTail.begin(), beltTail.end());
    }
    return c;
}

TEST(TickFrame, DrawsOneRectangleThen379CirclesInTheCataloguesColours) {
    RecordingCanvas canvas;
    TickAfter(41, canvas);
    const auto& shapes = canvas.Shapes();
    ASSERT_EQ(shapes.size(), 380u);
    EXPECT_EQ(shapes[0], (RecordingCanvas::Shape{Kind::Rectangle, 0, 0, 705, 705, clBlack}));
    const auto colours = ExpectedColours();
    // Asserted, not expected, because the loops below use one index for both lists.
    ASSERT_EQ(colours.size(), shapes.size());
    for (std::size_t i = 1; i < shapes.size(); ++i) {
        EXPECT_EQ(shapes[i].kind, Kind::Ellipse) << i;
        EXPECT_EQ(shapes[i].X2 - shapes[i].X1, shapes[i].Y2 - shapes[i].Y1) << i;
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(shapes[i].color, colours[i]) << "shape " << i;
    }
    EXPECT_EQ(canvas.Brush.Color, clBlue);
}

TEST(TickFrame, AdvancesTheDayOnceShowsItAndWrapsAtInt32Max) {
    struct Case {
        std::int32_t before;
        const char* shown;
        std::int32_t after;
    };
    // In the last case 2147483647 + 1 must wrap to the lowest value; plain signed addition would
    // overflow, which C++ leaves undefined.
    const Case cases[] = {{0, "1", 1}, {499, "500", 500}, {INT32_MAX, "-2147483648", INT32_MIN}};
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        const Tick tick = TickAfter(c.before, canvas);
        EXPECT_EQ(tick.shown, c.shown) << "after " << c.before;
        EXPECT_EQ(tick.scene.DayCount, c.after) << "after " << c.before;
        EXPECT_EQ(canvas.Shapes().size(), 380u) << "after " << c.before;
    }
}

TEST(TickFrame, BeltPhasesWrapNearTheTopOfTheRange) {
    RecordingCanvas canvas;
    // The tick adds one before drawing, so the frame is that of day INT32_MAX.
    TickAfter(INT32_MAX - 1, canvas);
    // The last disc, second pass iteration 10 slot 14 (R 129, disc radius 2), stands at phase
    // day + 525 = 2147483647 + 525, which wraps to -2147483124. Worked apart from the code, with
    // 300-bit arithmetic: the angle -2147483124 x rate, rounded to 64 then 53 bits, is
    // -23088064.687025882; cos x 129 = -93.2758 and sin x 129 = 89.1102 give (-93, 89), so the
    // box is (352 - 93 - 2, 352 - 89 - 2, 352 - 93 + 2, 352 - 89 + 2). Without the wrap the
    // phase 2147484172 would put it elsewhere.
    EXPECT_EQ(canvas.Shapes().back(),
              (RecordingCanvas::Shape{Kind::Ellipse, 257, 261, 261, 265, clBlue}));
}

TEST(TickFrame, CentreFollowsThePaintBoxSize) {
    RecordingCanvas canvas;
    // Halves are rounded down: 704 / 2 = 352 and 301 / 2 = 150. The sun, the first shape after the
    // background, reaches 30 pixels each way, hence 322 to 382 and 120 to 180.
    const Tick tick = TickAfter(0, canvas, 704, 301);
    EXPECT_EQ(canvas.Shapes()[0],
              (RecordingCanvas::Shape{Kind::Rectangle, 0, 0, 704, 301, clBlack}));
    const auto& sun = canvas.Shapes()[1];
    EXPECT_EQ((std::vector{sun.X1, sun.Y1, sun.X2, sun.Y2}), (std::vector{322, 120, 382, 180}));
    EXPECT_EQ(tick.scene.CentreX, 352);
    EXPECT_EQ(tick.scene.CentreY, 150);
}

TEST(InitialScene, RestartsTheCountAtDayZeroAndDiffersFromTheTickOnlyInTheSecondPassMidSlots) {
    SceneState scene;
    scene.FillAxisRatio();
    scene.DayCount = 500;
    RecordingCanvas repaint;
    DrawInitialScene(repaint, scene, 705, 705);
    EXPECT_EQ(scene.DayCount, 0);
    RecordingCanvas tick;
    // A count of -1 ticks to 0, so both canvases hold day 0.
    TickAfter(-1, tick);
    ASSERT_EQ(repaint.Shapes().size(), tick.Shapes().size());
    for (std::size_t i = 0; i < tick.Shapes().size(); ++i) {
        // The first condition guards the second: the subtraction is unsigned, so for a smaller i
        // it would wrap round. With 14 slots to an iteration, the remainders 7 to 13 are left out.
        const bool secondPassMid = i >= static_cast<std::size_t>(BeltShapeIndex(2, 1, 1)) &&
                                   (i - BeltShapeIndex(2, 1, 1)) % BeltSlots().size() >= 7;
        if (secondPassMid) continue;
        EXPECT_EQ(repaint.Shapes()[i], tick.Shapes()[i]) << "shape " << i;
    }
    EXPECT_EQ(repaint.Brush.Color, clBlue);
}

}  // namespace
