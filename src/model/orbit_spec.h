#pragma once

#include <cstdint>
#include <span>

#include "platform/canvas.h"

/// Which placement rule a row follows.
enum class OrbitSense {
    Planet,     ///< around the Sun's centre: x term added, y term subtracted, axis ratio on y
    Satellite,  ///< around its planet's centre in this frame: both terms subtracted
};

/// One body of the catalogue, one disc of a frame.
struct OrbitSpec {
    const char* Body;
    const char* Parent;  ///< "Sun" for a planet; for a satellite, the planet drawn just before
    int OrbitRadius;     ///< pixels
    long double Rate;    ///< radians per day, 2 pi / period, as stored
    int AxisRatio;       ///< slot 1..9 of AxisRatio, or 0 for none
    int PhaseShift;      ///< days added to the day before the angle is formed
    TColor Colour;
    int DiscRadius;  ///< pixels
    OrbitSense Sense;
};

/// A body's pixel offsets, truncated toward zero.
struct Offsets {
    std::int32_t X;
    std::int32_t Y;
    bool operator==(const Offsets&) const = default;
};

/// The angle of day `d` at `rate`: formed at extended precision, then held as a double.
double AngleOf(std::int32_t d, long double rate);

/// x rounded toward zero; the low 32 bits of the 64-bit result.
std::int32_t Trunc(long double x);

/// A planet's offsets at `day`: (Trunc(cos * R), Trunc(sin * (k * R))), k its axis ratio if any.
Offsets PlanetOffsets(const OrbitSpec& row, std::int32_t day);

/// A satellite's (or a belt disc's) offsets at `day`: (Trunc(cos * r), Trunc(sin * r)).
Offsets CircleOffsets(int radius, long double rate, std::int32_t day);

/// Draws the rows in order on `canvas` for `day`, around (CentreX, CentreY): each row sets the
/// brush to its colour and draws its disc; satellites are placed from the last planet drawn.
void DrawRows(TCanvas& canvas, std::span<const OrbitSpec> rows, std::int32_t day);

/// Draws a disc of radius `s` centred on (x, y) in the current brush.
void DrawDisc(TCanvas& canvas, std::int32_t x, std::int32_t y, int s);
