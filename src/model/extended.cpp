#include "model/extended.h"

#include <bit>
#include <cmath>

Extended ToExtended(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // Normal numbers carry the hidden bit; subnormals have the smallest exponent without it.
    const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    return RoundToExtended(significand, (biased == 0 ? 1 : biased) - 1075, negative);
}

double ToDouble(const Extended& x) {
    // Eleven bits go; the rounding may carry into a 54th bit, which ldexp takes exactly.
    const std::uint64_t half = std::uint64_t{1} << 10;
    const std::uint64_t rest = x.Significand & ((half << 1) - 1);
    std::uint64_t kept = x.Significand >> 11;
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    const double magnitude = std::ldexp(static_cast<double>(kept), x.Exponent + 11);
    return x.Negative ? -magnitude : magnitude;
}

std::int32_t Trunc(const Extended& x) {
    const int shift = -x.Exponent;
    const std::uint64_t whole = shift >= 64 ? 0 : x.Significand >> shift;
    const std::uint64_t wrapped = x.Negative ? 0 - whole : whole;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
}
