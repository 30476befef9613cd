#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "model/asteroid_belt.h"
#include "model/catalogue.h"
#include "model/placement.h"

/// 378 angles as a frame forms them: every rate of the catalogue and the belt, on days spread
/// over a few thousand, so that every quadrant and table entry turns up.
inline std::vector<double> FrameAngles() {
    std::vector<Extended> rates;
    for (const auto block : CatalogueBlocks()) {
        for (const OrbitSpec& row : block) rates.push_back(row.Rate);
    }
    for (const BeltSlot& slot : BeltSlots()) rates.push_back(slot.Rate);
    std::vector<double> angles;
    for (int i = 0; angles.size() < 378; ++i) {
        angles.push_back(AngleOf(1000 + 37 * i, rates[static_cast<std::size_t>(i) % rates.size()]));
    }
    return angles;
}

/// Times `sinCos` (called with one angle) on every angle of FrameAngles, each angle an item.
template <typename SinCos>
void TimeOnFrameAngles(benchmark::State& state, SinCos sinCos) {
    const std::vector<double> angles = FrameAngles();
    for (auto _ : state) {
        for (const double angle : angles) benchmark::DoNotOptimize(sinCos(angle));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}
