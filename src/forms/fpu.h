#pragma once

#include <stdexcept>

/// A floating-point fault (invalid operation, division by zero, overflow) found after a handler.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Sets the x87 unit to a 64-bit significand and round-to-nearest, with every exception masked.
void InitFpu();

/// Clears the invalid-operation, division-by-zero and overflow flags.
void ClearFpuFaults();

/// Throws EMathError if one of those flags has been raised since the last clear.
void CheckFpuFaults();
