#pragma once

#include <bit>
#include <cstdint>

#include "model/extended.h"
#include "model/x87_sincos.h"

// The quick truncation: Trunc(round64(s x radius)) decided from the quick sine or cosine
// (QuickX87SinCos) wherever the x87's own s, which lies within kQuickError of it, cannot change
// the result; elsewhere the exact product decides. A unit is 2^-62 throughout.

/// A radius as the x87 holds it and as the quick products take it: in units of 2^-53 (exact for
/// the catalogue's radii and axis ratios, which placement.h checks), with the margins that a
/// product with it must keep from whole numbers.
struct QuickRadius {
    Extended Exact;
    std::int64_t Fixed;
    /// Units: a product's fraction at least this far above its whole number, and
    std::int64_t Below;
    /// this far below the next one, truncates as every x87 product does.
    std::int64_t Above;
};

/// The margins, derived for a quick value q (units), the x87's sine or cosine s, a 64-bit value
/// with |s - q| <= E = kQuickError (x87_sincos.h), and a radius R, all as magnitudes (the signs
/// go with truncation toward zero, which is symmetric): P = floor(q R) in units, its whole number
/// n and fraction f, so that P <= q R < P + 1.
///
/// - Below: s R >= (q - E) R >= P - E R, which is n or more when f >= E R: `Below` = ceil(E R),
///   the quick error times the radius. The x87's rounding of s R to 64 bits cannot take it below
///   n, which is itself a 64-bit value.
/// - Above: s R <= (q + E) R < P + 1 + E R. Rounded to 64 bits it reaches n + 1 only from within
///   half a unit in the last place below n + 1 (a tie goes to n + 1, whose significand is even),
///   and that half unit is at most h = 2^(w - 3) units for products below 2^w, w the bit width of
///   floor(R) (h = 2^6 for radii of 256 to 511). So f + 1 + ceil(E R) + h <= 2^62 suffices:
///   `Above` = Below + h, the comparison `f + Above < 2^62` holding the 1 (P's truncation).
///   Below 4, h is taken as 1, above the true 1/8 to 1/2.
///
/// Neither can be one unit smaller: for a whole radius, with f one unit nearer a whole number
/// than the margin, some s within E truncates otherwise, for products below 5 (Below; above it
/// the x87's rounding reaches n first) and in the radius's top binade (Above, whose h is then
/// exact); for a radius times an axis ratio, E R is not whole, and rounded down instead of up it
/// leaves such products sure as well: tests/model/sure_trunc_test.cpp.
inline QuickRadius QuickRadiusOf(const Extended& radius) {
    // Zero (an axis ratio before the window's first activation) has no exponent to shift by.
    if (radius.Significand == 0) return {radius, 0, 0, 1};
    const auto fixed = static_cast<std::int64_t>(radius.Significand >> (-53 - radius.Exponent));
    const auto below = static_cast<std::int64_t>(
        (UInt128{static_cast<std::uint64_t>(kQuickError)} * static_cast<std::uint64_t>(fixed) +
         ((std::uint64_t{1} << 53) - 1)) >>
        53);
    const int width = std::bit_width(static_cast<std::uint64_t>(fixed) >> 53);
    const std::int64_t half = std::int64_t{1} << (width > 3 ? width - 3 : 0);
    return {radius, fixed, below, below + half};
}

struct SureTruncation {
    std::int32_t Value;
    bool Sure;  ///< Value is what every x87 product within the quick error truncates to
};

/// Trunc(round64(s x radius)) for the quick value `quick` (units), where it is sure.
inline SureTruncation SureTrunc(std::int64_t quick, const QuickRadius& radius) {
    constexpr UInt128 kOne = UInt128{1} << 62;
    const std::uint64_t q =
        quick < 0 ? 0 - static_cast<std::uint64_t>(quick) : static_cast<std::uint64_t>(quick);
    const UInt128 magnitude = (UInt128{q} * static_cast<std::uint64_t>(radius.Fixed)) >> 53;
    const UInt128 fraction = magnitude & (kOne - 1);
    const auto whole = static_cast<std::int32_t>(magnitude >> 62);
    // Bitwise, not short-circuit: which case a product falls in follows no pattern. Below 1 no
    // lower margin is needed: truncation toward zero gives 0 on either side of it.
    const bool clearBelow = (fraction >= static_cast<UInt128>(radius.Below)) | (whole == 0);
    const bool clearAbove = fraction + static_cast<UInt128>(radius.Above) < kOne;
    return {quick < 0 ? -whole : whole, static_cast<bool>(clearBelow & clearAbove)};
}
