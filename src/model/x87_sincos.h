#pragma once

#include "model/extended.h"

/// The sine and cosine of one angle, each with a 64-bit significand.
struct SinCos {
    Extended Sin;
    Extended Cos;
};

/// The sine and cosine that the x87's FSINCOS gives for `x`, from integer arithmetic alone, so
/// that every CPU draws the same pixels. |x| must lie below 2^61 (the model's angles stay below
/// 2^30, which the catalogue checks at compile time).
///
/// FSINCOS reduces its argument by its own 66-bit value of pi, p = 0.C90FDAA22168C234C hex x 2^2,
/// not by pi itself: x = k p/2 + r with |r| <= p/4, then takes the sine and cosine of r. This
/// routine does the same, r exactly, and rounds sin r and cos r to 64 bits from values good to
/// about 2^-120; the unit's own last bit is off now and then, which no truncated offset feels.
SinCos X87SinCos(const Extended& x);

/// sin x and cos x as fixed point (n / 2^62), each within kQuickError units of the true sine and
/// cosine of the x87's reduced argument: a fraction of X87SinCos's cost, for the products that no
/// last bit can move. They are as close to X87SinCos's, which rounds those true values to 64
/// bits: n +- kQuickError are themselves 64-bit values, and rounding never passes one.
struct QuickSinCos {
    std::int64_t Sin;
    std::int64_t Cos;
};
/// Units of 2^-62: the bound that x87_sincos.cpp derives, step by step, rounded up to a whole unit
/// (a static_assert there holds the two together).
inline constexpr std::int64_t kQuickError = 6;
QuickSinCos QuickX87SinCos(const Extended& x);
