#pragma once

#include <span>

#include "canvas/colors.h"

/// The side of the square that a button's picture is drawn in, in units that a view scales to
/// its icon size: 12 units, 12 pixels at 96 pixels per inch.
constexpr float kPictureSide = 12;

/// A point of a picture, in units from its top left corner.
struct PicturePoint {
    float X = 0;
    float Y = 0;
};

/// One shape of a button's picture, drawn in order, each over the one before.
struct PictureShape {
    enum class Form {
        Disc,     ///< a filled circle: centre Points[0], `Radius`
        Polygon,  ///< a filled polygon through Points
        Line,     ///< a line from Points[0] to Points[1], `Width` wide, with flat ends
    };
    Form Shape;
    TColor Color;
    float Radius = 0;
    float Width = 0;
    std::span<const PicturePoint> Points;
};

/// A button's picture: its shapes, and a name by which a view may know it.
struct ButtonPicture {
    const char* Name;
    std::span<const PictureShape> Shapes;
};
