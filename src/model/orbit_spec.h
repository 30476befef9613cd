#pragma once

#include "canvas/colors.h"
#include "model/extended.h"

/// Which placement rule a row follows (the catalogue's `Sense` column).
enum class PlacementRule {
    Planet,     ///< around the Sun's centre: x term added, y term subtracted, axis ratio on y
    Satellite,  ///< around its planet's centre in this frame: both terms subtracted
};

/// One body of the catalogue, one disc of a frame.
struct OrbitSpec {
    const char* Body;
    const char* Parent;  ///< "Sun" for a planet; for a satellite, the planet drawn just before
    int OrbitRadius;     ///< pixels
    Extended Rate;       ///< radians per day, 2 pi / period, as stored
    int AxisRatioSlot;   ///< slot 1..9 of SceneState::AxisRatio, or 0 for none
    int PhaseShift;      ///< days added to the day before the angle is formed
    TColor Colour;
    int DiscRadius;  ///< pixels
    PlacementRule Sense;
};
