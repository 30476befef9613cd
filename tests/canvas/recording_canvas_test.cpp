/*
 * Checks that the canvas stores shapes in call order, each with the brush colour set when it was
 * drawn, and that clearing drops the shapes but keeps the brush.
 */
#include "canvas/recording_canvas.h"

#include <gtest/gtest.h>

namespace {

using Shape = RecordingCanvas::Shape;
using Kind = RecordingCanvas::Kind;

TEST(RecordingCanvas, KeepsShapesInOrderWithTheBrushOfTheirTime) {
    RecordingCanvas canvas;
    canvas.Brush.Color = clBlack;
    canvas.Rectangle(0, 0, 705, 705);
    canvas.Brush.Color = cl3DLight;
    canvas.Ellipse(322, 322, 382, 382);
    // The third coordinate is below the first: the record holds them as given, not sorted.
    canvas.Ellipse(-3, 4, -9, 10);

    const std::vector<Shape> want = {{Kind::Rectangle, 0, 0, 705, 705, clBlack},
                                     {Kind::Ellipse, 322, 322, 382, 382, cl3DLight},
                                     {Kind::Ellipse, -3, 4, -9, 10, cl3DLight}};
    EXPECT_EQ(canvas.Shapes(), want);

    canvas.Clear();
    EXPECT_TRUE(canvas.Shapes().empty());
    EXPECT_EQ(canvas.Brush.Color, cl3DLight);
}

}  // namespace
