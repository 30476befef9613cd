#pragma once

#include <cstdint>

#include "platform/canvas.h"

/// The belt's two passes, 308 discs around (centreX, centreY) for `dayCount`; the second pass
/// adds `secondPassMidStep` days before its slots 8 to 14 (15 in a tick, 10 in a repaint).
/// Leaves the brush at clBlue.
void DrawBelt(TCanvas& canvas, std::int32_t centreX, std::int32_t centreY, std::int32_t dayCount,
              std::int32_t secondPassMidStep);
