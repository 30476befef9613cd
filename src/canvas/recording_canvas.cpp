/*
 * Turns drawing calls into list entries and paints nothing.
 */
#include "canvas/recording_canvas.h"

void RecordingCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    // Corners stay as passed, unsorted, and empty boxes count too.
    shapes_.push_back({Kind::Rectangle, X1, Y1, X2, Y2, Brush.Color});
}

void RecordingCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    shapes_.push_back({Kind::Ellipse, X1, Y1, X2, Y2, Brush.Color});
}
