#pragma once

#include "model/extended.h"

/// The sine and cosine of one angle, each with a 64-bit significand.
struct SinCos {
    Extended Sin;
    Extended Cos;
};

/// The sine and cosine that the x87's FSINCOS gives for `x`, from integer arithmetic alone, so
/// that every CPU draws the same pixels. |x| must lie below 2^62 (the model's angles stay below
/// 2^30).
///
/// FSINCOS reduces its argument by its own 66-bit value of pi, p = 0.C90FDAA22168C234C hex x 2^2,
/// not by pi itself: x = k p/2 + r with |r| <= p/4, then takes the sine and cosine of r. This
/// routine does the same, r exactly, and rounds sin r and cos r to 64 bits from values good to
/// about 2^-120; the unit's own last bit is off now and then, which no truncated offset feels.
SinCos X87SinCos(double x);

/// sin x and cos x as fixed point (n / 2^62), each within kQuickError of the true sine and
/// cosine of the x87's reduced argument (and so within that and 2^-64 of X87SinCos's): a
/// fraction of X87SinCos's cost, for the products that no last bit can move.
struct QuickSinCos {
    std::int64_t Sin;
    std::int64_t Cos;
};
inline constexpr std::int64_t kQuickError = 32;  ///< units of 2^-62
QuickSinCos QuickX87SinCos(double x);
