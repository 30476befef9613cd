#pragma once

#include <cstdint>

#include "model/extended.h"
#include "model/placement.h"

// The placement arithmetic as the x87 unit does it: the angle as an 80-bit product held as a
// double, FSINCOS, 80-bit products and a truncating store. The oracle that the portable
// arithmetic is checked against; x86-64 only.

/// An extended value as the x87 holds it, and back: exact both ways.
long double ToLongDouble(const Extended& x);
Extended FromLongDouble(long double x);

/// The sine and cosine by the FSINCOS instruction.
struct X87SinCosResult {
    long double Sin;
    long double Cos;
};
X87SinCosResult Fsincos(long double x);

/// A disc's offsets at `day`: (Trunc(cos * R), Trunc(sin * (k * R))), k = `axisRatio`, or R alone
/// for k = 0.
Offsets X87Offsets(const Extended& rate, int radius, double axisRatio, std::int32_t day);

/// Where the nearer of a disc's two products lies from a whole number other than zero: a
/// last-bit difference of the sine or cosine could move the pixel of a product on or next to one.
enum class NearWhole {
    No,          ///< more than one unit in the last place away
    OnOne,       ///< exactly on one (a sine or cosine of exactly +-1)
    WithinAUnit  ///< off it by one unit in the last place or less
};
NearWhole ProductNearWholeNumber(const Extended& rate, int radius, double axisRatio,
                                 std::int32_t day);
