#pragma once

#include <vector>

#include "canvas/canvas.h"

/// A canvas that keeps the shapes drawn on it, in order, with the brush colour of each.
class RecordingCanvas : public TCanvas {
public:
    enum class Kind { Rectangle, Ellipse };
    struct Shape {
        Kind kind;
        int X1, Y1, X2, Y2;
        TColor color;
        bool operator==(const Shape&) const = default;
    };

    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;

    const std::vector<Shape>& Shapes() const { return shapes_; }
    void Clear() { shapes_.clear(); }

private:
    std::vector<Shape> shapes_;
};
