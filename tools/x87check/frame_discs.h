#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/extended.h"
#include "model/placement.h"
#include "model/scene_state.h"

/// What the placement rule takes for one disc: its rate and radius, the axis ratio of its slot
/// (0 for none) and the day its angle is formed at, phase shift included.
struct DiscArguments {
    std::string Body;  ///< the catalogue's name, or "belt pass P iteration I slot S"
    Extended Rate;
    int Radius;
    int AxisRatioSlot;
    std::int32_t Day;
};

/// The 378 discs of the tick frame of `day` whose places come from an angle (all but the Sun),
/// in drawing order.
std::vector<DiscArguments> TickFrameDiscs(std::int32_t day);

/// The disc's offsets by the model's own placement rule.
Offsets ModelOffsets(const DiscArguments& disc, const AxisRatios& axisRatio);
