#pragma once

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

/// A planet's offsets at `day`: (Trunc(cos * R), Trunc(sin * (k * R))), k its axis ratio if any.
Offsets PlanetOffsets(const OrbitSpec& row, std::int32_t day, const AxisRatios& axisRatio);

/// A satellite's (or a belt disc's) offsets at `day`: (Trunc(cos * r), Trunc(sin * r)).
Offsets CircleOffsets(int radius, const Extended& rate, std::int32_t day);

/// Draws the rows in order on `canvas` for the scene's day, around its centre: each row sets the
/// brush to its colour and draws its disc; satellites are placed from the last planet drawn.
void DrawRows(TCanvas& canvas, std::span<const OrbitSpec> rows, const SceneState& scene);

/// Draws a disc of radius `s` centred on (x, y) in the current brush.
void DrawDisc(TCanvas& canvas, std::int32_t x, std::int32_t y, int s);
