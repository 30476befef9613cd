#pragma once

#include <stdexcept>

/// A floating-point fault (invalid operation, division by zero, overflow) found after a handler.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The floating-point state every program starts from: rounding to nearest, no fault flag
/// raised, every exception masked; on x86 also the x87 unit at a 64-bit significand, on Linux
/// and on Windows alike. Every program sets up the same one through this, so a fault shows alike
/// in the window, the renderer and the sweep.
void InitFpu();

/// Clears the invalid-operation, division-by-zero and overflow flags.
void ClearFpuFaults();

/// Throws EMathError if one of those flags has been raised since the last clear.
void CheckFpuFaults();
