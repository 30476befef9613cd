#pragma once

#include <array>
#include <cstdint>

/// Per planet, the ratio of minor to major axis of its orbit; slots 1..9 are indices 0..8.
using AxisRatios = std::array<double, 9>;

/// The model's state: what the tick frame, the initial scene and the window's activation share.
/// Zero when made; FillAxisRatio is the activation step. The window owns one; the renderer, the
/// sweep and the tests make their own.
struct SceneState {
    /// The simulation time in days; 32-bit arithmetic that wraps.
    std::int32_t DayCount = 0;
    /// The Sun's centre in pixels of the paint box: its width div 2 and height div 2.
    std::int32_t CentreX = 0;
    std::int32_t CentreY = 0;
    AxisRatios AxisRatio{};

    /// Fills AxisRatio with the square roots of the stored 1 - e^2 constants.
    void FillAxisRatio();
};
