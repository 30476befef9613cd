#pragma once

#include "canvas/colors.h"

/// The fill of the shapes that follow; it keeps its colour until it is set again.
struct TBrush {
    TColor Color = clWhite;
};

/// A GDI-style drawing surface: shapes filled with the brush and outlined with a pen that is
/// always solid black and one pixel wide.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    TBrush Brush;

    /// Fills the box with the brush and outlines it with the pen; covers X1..X2-1, Y1..Y2-1.
    virtual void Rectangle(int X1, int Y1, int X2, int Y2) = 0;
    /// Fills the ellipse inscribed in the box, then outlines it; covers X1..X2-1, Y1..Y2-1.
    virtual void Ellipse(int X1, int Y1, int X2, int Y2) = 0;
};
