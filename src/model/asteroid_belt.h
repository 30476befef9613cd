#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "canvas/canvas.h"
#include "model/extended.h"

/// One belt slot: a circular track around the Sun's centre. A slot without a colour keeps the
/// brush that the disc before it left; `Mid` slots take their angle at the phase plus the pass's
/// mid-iteration step.
struct BeltSlot {
    int OrbitRadius;
    Extended Rate;
    std::optional<TColor> Colour;
    int DiscRadius;
    bool Mid;
};

/// The fourteen slots that every iteration of both passes draws, in order.
std::span<const BeltSlot> BeltSlots();

/// How many iterations each pass draws.
inline constexpr int kFirstPassIterations = 12;
inline constexpr int kSecondPassIterations = 10;

/// The belt's two passes, 308 discs around (centreX, centreY) for `dayCount`; the second pass
/// adds `secondPassMidStep` days before its slots 8 to 14 (15 in a tick, 10 in a repaint).
/// Leaves the brush at clBlue.
void DrawBelt(TCanvas& canvas, std::int32_t centreX, std::int32_t centreY, std::int32_t dayCount,
              std::int32_t secondPassMidStep);
