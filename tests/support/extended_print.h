#pragma once

#include <ostream>

#include "model/extended.h"

/// An extended value as a failing test prints it: sign, hexadecimal significand, exponent.
inline std::ostream& operator<<(std::ostream& out, const Extended& x) {
    return out << (x.Negative ? "-" : "") << "0x" << std::hex << x.Significand << std::dec
               << " x 2^" << x.Exponent;
}
