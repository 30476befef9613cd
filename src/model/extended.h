#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

// Extended-precision numbers as the x87 unit holds them (a 64-bit significand, rounding to
// nearest even), worked with integer arithmetic only, so that every CPU and every compiler gives
// the same bits: no `long double` (80 bits on x86-64, 128 on arm64, 64 elsewhere), no rounding
// mode, no fused multiply-add.

__extension__ typedef unsigned __int128 UInt128;
__extension__ typedef __int128 Int128;

/// The number of bits up to the highest one set; 0 for 0.
constexpr int BitWidth(UInt128 n) {
    const auto high = static_cast<std::uint64_t>(n >> 64);
    return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(n));
}

/// (-1)^Negative x Significand x 2^Exponent. A non-zero value has the top bit of its significand
/// set; zero has a zero significand.
struct Extended {
    std::uint64_t Significand = 0;
    std::int32_t Exponent = 0;
    bool Negative = false;

    constexpr bool operator==(const Extended&) const = default;
};

/// `magnitude` x 2^exponent, with the sign given, rounded to a 64-bit significand (nearest, ties
/// to even); `sticky` says whether nonzero bits lie below the magnitude's last one.
constexpr Extended RoundToExtended(UInt128 magnitude, std::int32_t exponent, bool negative,
                                   bool sticky = false) {
    const auto high = static_cast<std::uint64_t>(magnitude >> 64);
    const auto low = static_cast<std::uint64_t>(magnitude);
    if (high == 0) {
        if (low == 0) return {0, 0, negative};
        const int up = std::countl_zero(low);
        return {low << up, exponent - up, negative};
    }
    // The top 64 bits stay; the bits below them go, and `rest` holds those at its top, so that
    // half a unit of the last place kept is its top bit alone.
    const int fromLow = std::countl_zero(high);
    const std::uint64_t kept = (high << fromLow) | (low >> (63 - fromLow) >> 1);
    const std::uint64_t rest = low << fromLow;
    const std::uint64_t half = std::uint64_t{1} << 63;
    // Bitwise, not short-circuit: whether a value rounds up follows no predictable pattern.
    const bool up = (rest > half) | ((rest == half) & (sticky | ((kept & 1) != 0)));
    const std::uint64_t rounded = kept + up;
    const std::int32_t keptExponent = exponent + 64 - fromLow;
    if (rounded == 0) return {half, keptExponent + 1, negative};  // carried out of the top: 2^64
    return {rounded, keptExponent, negative};
}

/// A double as an extended value: exact.
constexpr Extended ToExtended(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased != 0)
        return {(fraction | std::uint64_t{1} << 52) << 11, biased - 1075 - 11, negative};
    // Zero and subnormals: no hidden bit, the smallest exponent.
    return RoundToExtended(fraction, 1 - 1075, negative);
}

/// An integer as an extended value: exact.
constexpr Extended ToExtended(std::int32_t n) {
    const auto bits = static_cast<std::uint32_t>(n);
    return RoundToExtended(n < 0 ? 0 - bits : bits, 0, n < 0);
}

/// An extended value rounded to a double (nearest, ties to even), for values in the range of
/// normal doubles.
constexpr double ToDouble(const Extended& x) {
    if (x.Significand == 0) return x.Negative ? -0.0 : 0.0;
    // Eleven bits go; the rounding may carry into a 54th bit.
    const std::uint64_t rest = x.Significand & 0x7FF;
    std::uint64_t kept = x.Significand >> 11;
    std::int32_t exponent = x.Exponent + 11;
    kept += (rest > 0x400) | ((rest == 0x400) & ((kept & 1) != 0));
    if (kept == std::uint64_t{1} << 53) {
        kept >>= 1;
        ++exponent;
    }
    // kept x 2^exponent with kept in [2^52, 2^53): the biased exponent is exponent + 52 + 1023.
    const std::uint64_t sign = x.Negative ? std::uint64_t{1} << 63 : 0;
    const auto biased = static_cast<std::uint64_t>(exponent + 1075);
    return std::bit_cast<double>(sign | biased << 52 | (kept & ((std::uint64_t{1} << 52) - 1)));
}

/// a x b rounded to a 64-bit significand, as the x87 multiplies.
constexpr Extended Multiply(const Extended& a, const Extended& b) {
    return RoundToExtended(UInt128{a.Significand} * b.Significand, a.Exponent + b.Exponent,
                           a.Negative != b.Negative);
}

/// x rounded toward zero to a 64-bit integer, whose low 32 bits are the result: the x87's
/// truncating store as the offsets use it. |x| must lie below 2^63.
std::int32_t Trunc(const Extended& x);

/// The value of a decimal literal ("0.017201952875156289976") rounded to a 64-bit significand,
/// as a compiler for the x87 reads it into a `long double`. Only digits with one point. The
/// catalogue's constants are worked out at compile time.
constexpr Extended ParseExtended(std::string_view literal) {
    // The literal is numerator / 10^decimals; both fit 128 bits for up to 38 digits.
    UInt128 numerator = 0;
    UInt128 denominator = 1;
    bool afterPoint = false;
    for (const char c : literal) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        numerator = numerator * 10 + static_cast<unsigned>(c - '0');
        if (afterPoint) denominator *= 10;
    }
    if (numerator == 0) return {};
    // Long division: the integer part, then one binary digit after another until the quotient
    // holds 66 bits (64 and the two that decide the rounding); the remainder makes the sticky bit.
    UInt128 quotient = numerator / denominator;
    UInt128 remainder = numerator % denominator;
    std::int32_t exponent = 0;
    while ((quotient >> 65) == 0) {
        remainder <<= 1;
        quotient <<= 1;
        --exponent;
        if (remainder >= denominator) {
            remainder -= denominator;
            quotient |= 1;
        }
    }
    return RoundToExtended(quotient, exponent, false, remainder != 0);
}

/// The square root of a positive extended value, rounded to a 64-bit significand: what the x87's
/// FSQRT gives (it rounds correctly).
constexpr Extended SquareRoot(const Extended& x) {
    // sqrt(s x 2^e) = sqrt(s x 2^k) x 2^((e - k) / 2), with k (63 or 64) making e - k even, so
    // that s x 2^k lies in [2^126, 2^128) and its integer root has exactly 64 bits.
    const int k = ((x.Exponent - 64) % 2 == 0) ? 64 : 63;
    const UInt128 n = UInt128{x.Significand} << k;
    UInt128 root = 0;
    UInt128 remainder = 0;
    for (int bit = 126; bit >= 0; bit -= 2) {  // digit by digit, two bits of n at a time
        remainder = (remainder << 2) | ((n >> bit) & 3);
        const UInt128 trial = (root << 2) | 1;
        root <<= 1;
        if (remainder >= trial) {
            remainder -= trial;
            root |= 1;
        }
    }
    // n lies strictly between root^2 and (root + 1)^2 unless it is a square, and never at
    // (root + 1/2)^2, so the root rounds up exactly when the remainder exceeds the root.
    return RoundToExtended(root + (remainder > root ? 1 : 0), (x.Exponent - k) / 2, false);
}
