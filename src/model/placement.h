#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "canvas/canvas.h"
#include "model/extended.h"
#include "model/orbit_spec.h"
#include "model/scene_state.h"

/// A body's pixel offsets, truncated toward zero.
struct Offsets {
    std::int32_t X;
    std::int32_t Y;
    bool operator==(const Offsets&) const = default;
};

/// The angle of day `d` at `rate`: the exact product rounded to a 64-bit significand, then held
/// as a double.
double AngleOf(std::int32_t d, const Extended& rate);

/// What the placement's arithmetic takes for granted, checked over the catalogue at compile time
/// (beside each table, and in scene_state.cpp for the axis ratios):
/// - an orbit radius R below 2^10, so that in units of 2^-53 it fits the 63 bits of the quick
///   products (`QuickRadius`, sure_trunc.h);
/// - an axis ratio k in [1/2, 1): a double there is a whole number of units of 2^-53, and so is
///   k x R, below 2^63 of them, so the x87's product is exact and so is its value in those units
///   (at k = 0.3 the last bit, 2^-54, would be lost);
/// - a rate below 1/2, so that every angle of a 32-bit day lies below 2^30, well within what the
///   sine and cosine take (below 2^61).
inline constexpr int kOrbitRadiusLimit = 1 << 10;
constexpr bool FitsPlacement(int orbitRadius, const Extended& rate) {
    const bool rateBelowHalf = rate.Significand == 0 || rate.Exponent + 64 <= -1;
    return orbitRadius >= 0 && orbitRadius < kOrbitRadiusLimit && !rate.Negative && rateBelowHalf;
}
constexpr bool FitsPlacement(double axisRatio) {
    return axisRatio >= 0.5 && axisRatio < 1;
}
constexpr bool FitsPlacement(std::span<const OrbitSpec> rows) {
    return std::all_of(rows.begin(), rows.end(), [](const OrbitSpec& row) {
        return FitsPlacement(row.OrbitRadius, row.Rate);
    });
}

/// A planet's offsets at `day`: (Trunc(cos * R), Trunc(sin * (k * R))), k its axis ratio if any.
Offsets PlanetOffsets(const OrbitSpec& row, std::int32_t day, const AxisRatios& axisRatio);

/// A satellite's (or a belt disc's) offsets at `day`: (Trunc(cos * r), Trunc(sin * r)).
Offsets CircleOffsets(int radius, const Extended& rate, std::int32_t day);

/// Draws the rows in order on `canvas` for the scene's day, around its centre: each row sets the
/// brush to its colour and draws its disc; satellites are placed from the last planet drawn.
void DrawRows(TCanvas& canvas, std::span<const OrbitSpec> rows, const SceneState& scene);

/// Draws a disc of radius `s` centred on (x, y) in the current brush.
void DrawDisc(TCanvas& canvas, std::int32_t x, std::int32_t y, int s);
