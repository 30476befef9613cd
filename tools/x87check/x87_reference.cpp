/*
 * Computes a disc's offsets with the x87 unit and 80-bit long double. Both the offsets and the
 * near-whole test take their products from ProductsOf, so they judge the same values. The angle is
 * rounded to double on the way; the later products stay in 80 bits.
 */
#include "tools/x87check/x87_reference.h"

#include <algorithm>
#include <cmath>
#include <cstring>

long double ToLongDouble(const Extended& x) {
    const long double magnitude = std::ldexp(static_cast<long double>(x.Significand), x.Exponent);
    return x.Negative ? -magnitude : magnitude;
}

Extended FromLongDouble(long double x) {
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
    // Scaling by 2^64 puts a non-zero fraction in [2^63, 2^64), a whole number, so the cast drops
    // nothing: 1.0 gives significand 2^63 and exponent -63.
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return {significand, significand == 0 ? 0 : exponent - 64, std::signbit(x)};
}

X87SinCosResult Fsincos(long double x) {
    X87SinCosResult result;
    // FSINCOS leaves the cosine on top of the register stack and the sine below it.
    asm("fsincos" : "=t"(result.Cos), "=u"(result.Sin) : "0"(x));
    return result;
}

namespace {

struct Products {
    long double X;
    long double Y;
};

Products ProductsOf(const Extended& rate, int radius, double axisRatio, std::int32_t day) {
    const double angle = static_cast<double>(static_cast<long double>(day) * ToLongDouble(rate));
    const X87SinCosResult t = Fsincos(angle);
    const long double r = radius;
    const long double yRadius = axisRatio == 0 ? r : static_cast<long double>(axisRatio) * r;
    return {t.Cos * r, t.Sin * yRadius};
}

std::int32_t TruncX87(long double x) {
    // Truncates toward zero, then keeps the low 32 bits: -2.9 gives -2, and 2^32 + 5 gives 5.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(x)));
}

NearWhole NearWholeNumber(long double x) {
    const long double whole = std::nearbyint(x);
    // Small values on both sides of zero truncate to 0, so no pixel changes there.
    if (whole == 0) return NearWhole::No;
    if (x == whole) return NearWhole::OnOne;
    // Stepping toward 2 * x measures the unit away from zero for either sign.
    const bool near = std::fabs(x - whole) <= std::fabs(std::nextafter(x, 2 * x) - x);
    return near ? NearWhole::WithinAUnit : NearWhole::No;
}

}  // namespace

Offsets X87Offsets(const Extended& rate, int radius, double axisRatio, std::int32_t day) {
    const Products p = ProductsOf(rate, radius, axisRatio, day);
    return {TruncX87(p.X), TruncX87(p.Y)};
}

NearWhole ProductNearWholeNumber(const Extended& rate, int radius, double axisRatio,
                                 std::int32_t day) {
    const Products p = ProductsOf(rate, radius, axisRatio, day);
    // Relies on the enumerators' order: WithinAUnit outranks OnOne, which outranks No.
    return std::max(NearWholeNumber(p.X), NearWholeNumber(p.Y));
}
