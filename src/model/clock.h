#pragma once

#include <array>
#include <cstdint>

// The model's state, shared by the tick frame, the initial scene and the window's activation.
// Everything runs on the one GUI thread, so plain module-level variables do.

/// The simulation time in days; 32-bit arithmetic that wraps.
extern std::int32_t DayCount;
/// The Sun's centre in pixels of the paint box: its width div 2 and height div 2.
extern std::int32_t CentreX;
extern std::int32_t CentreY;
/// Per planet, the ratio of minor to major axis of its orbit; slots 1..9 are indices 0..8.
extern std::array<double, 9> AxisRatio;

/// Fills AxisRatio with the square roots of the stored 1 - e^2 constants.
void FillAxisRatio();

/// a + b in 32-bit two's complement, without signed overflow.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

/// a - b in 32-bit two's complement, without signed overflow.
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
