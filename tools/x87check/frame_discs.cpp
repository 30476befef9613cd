/*
 * Lists the placement inputs of a tick frame's discs and hands one disc's inputs to the model's
 * own rule. The catalogue comes before the belt, so list order is drawing order after the Sun.
 * Phase shifts are already added to Day here, with wrapping.
 */
#include "tools/x87check/frame_discs.h"

#include "model/asteroid_belt.h"
#include "model/catalogue.h"
#include "model/wrap.h"

std::vector<DiscArguments> TickFrameDiscs(std::int32_t day) {
    std::vector<DiscArguments> discs;
    for (const auto block : CatalogueBlocks()) {
        for (const OrbitSpec& row : block) {
            discs.push_back({row.Body, row.Rate, row.OrbitRadius, row.AxisRatioSlot,
                             WrapAdd(day, row.PhaseShift)});
        }
    }
    // The belt's phases, restated from its pass table: the first pass at day + 40 i (+ 10 for
    // slots 8 to 14), the second at day + 10 + 50 j (+ 15).
    struct Pass {
        int Iterations;
        std::int32_t Start, Step, Mid;
    };
    // Iterations count from 1: on day 0 the first pass starts at phase 40, or 50 for a Mid slot,
    // and the second at 60, or 75.
    const Pass passes[] = {{kFirstPassIterations, 0, 40, 10}, {kSecondPassIterations, 10, 50, 15}};
    for (int p = 0; p < 2; ++p) {
        for (int i = 1; i <= passes[p].Iterations; ++i) {
            int slotNumber = 0;
            for (const BeltSlot& slot : BeltSlots()) {
                ++slotNumber;
                std::int32_t phase = WrapAdd(day, passes[p].Start + passes[p].Step * i);
                if (slot.Mid) phase = WrapAdd(phase, passes[p].Mid);
                discs.push_back({"belt pass " + std::to_string(p + 1) + " iteration " +
                                     std::to_string(i) + " slot " + std::to_string(slotNumber),
                                 slot.Rate, slot.OrbitRadius, 0, phase});
            }
        }
    }
    return discs;
}

Offsets ModelOffsets(const DiscArguments& disc, const AxisRatios& axisRatio) {
    if (disc.AxisRatioSlot == 0) return CircleOffsets(disc.Radius, disc.Rate, disc.Day);
    // The row borrows the characters of disc.Body, which outlives it; numbers that disc does not
    // carry are left at zero.
    const OrbitSpec row{disc.Body.c_str(),    "Sun", disc.Radius, disc.Rate,
                        disc.AxisRatioSlot,   0,     0,           0,
                        PlacementRule::Planet};
    return PlanetOffsets(row, disc.Day, axisRatio);
}
