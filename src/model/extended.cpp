/*
 * Truncates extended values using integer operations alone.
 */
#include "model/extended.h"

std::int32_t Trunc(const Extended& x) {
    const int shift = -x.Exponent;
    // Shifting 64 bits by 64 or more is undefined.
    const std::uint64_t whole = shift >= 64 ? 0 : x.Significand >> shift;
    const std::uint64_t wrapped = x.Negative ? 0 - whole : whole;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
}
