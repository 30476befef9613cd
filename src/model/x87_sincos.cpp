#include "model/x87_sincos.h"

#include <array>
#include <utility>

namespace {

// Fixed point: an unsigned 128-bit integer n stands for n / 2^128, every magnitude below 1.
constexpr UInt128 kAlmostOne = ~UInt128{0};  // 1 - 2^-128

// a x b in fixed point, truncated; the product of the two low halves and the carries below bit
// 128 are left out, so the result lies less than 3 x 2^-128 below the exact product.
constexpr UInt128 Mul(UInt128 a, UInt128 b) {
    const auto aHigh = static_cast<std::uint64_t>(a >> 64);
    const auto aLow = static_cast<std::uint64_t>(a);
    const auto bHigh = static_cast<std::uint64_t>(b >> 64);
    const auto bLow = static_cast<std::uint64_t>(b);
    return UInt128{aHigh} * bHigh + (UInt128{aHigh} * bLow >> 64) + (UInt128{aLow} * bHigh >> 64);
}

// A fixed-point magnitude times 2^-scale, with a sign.
struct Fixed {
    UInt128 Magnitude;
    int Scale = 0;
    bool Negative = false;

    Extended Rounded() const { return RoundToExtended(Magnitude, -128 - Scale, Negative); }
};

// 1 - c for 0 < c < 1, which fixed point holds only as 2^128 - c; and 1 itself for c = 0.
Fixed OneMinus(UInt128 c) {
    return c == 0 ? Fixed{UInt128{1}, -128} : Fixed{0 - c};
}

// The reduced argument is split as r = j/64 + t with |t| <= 1/128: the sine and cosine of j/64
// come from a table, those of t from short series. A small table stays in the cache while a frame
// clears its surface.
constexpr int kStepBits = 6;
constexpr int kSteps = 51;  // j up to 50, as p/4 x 64 = 50.27

struct TableEntry {
    UInt128 Sin;
    UInt128 Cos;
};

// sin a and cos a (0 < a < 1) by their Taylor series, term after term until the terms vanish:
// good to a few units of 2^-128. cos a is summed as 1 - (a^2/2! - a^4/4! + ...), whose partial
// sums, like those of sin a, are all positive.
constexpr TableEntry SeriesAt(UInt128 a) {
    UInt128 sin = 0;
    UInt128 oneMinusCos = 0;
    UInt128 term = a;  // a^n / n!, from n = 1
    for (unsigned n = 1; term != 0; ++n) {
        UInt128& sum = n % 2 == 1 ? sin : oneMinusCos;
        const bool add = n % 2 == 1 ? n % 4 == 1 : n % 4 == 2;
        sum = add ? sum + term : sum - term;
        term = Mul(term, a) / (n + 1);
    }
    return {sin, 0 - oneMinusCos};
}

constexpr std::array<TableEntry, kSteps> MakeTable() {
    std::array<TableEntry, kSteps> table{};
    // Entry 0 stays unused: for r below 1/128 the series alone serve.
    for (int j = 1; j < kSteps; ++j) table[j] = SeriesAt(UInt128(j) << (128 - kStepBits));
    return table;
}

constexpr std::array<TableEntry, kSteps> kTable = MakeTable();

// 1 - cos t = u (1/2! - u/4! + u^2/6! - u^3/8! + u^4/10!) and 1 - sin t / t = u (1/3! - u/5! +
// ... + u^4/11!), with u = t^2 <= 2^-14: the first term left out stays below 2^-112. By Horner
// from the last term kept; every partial sum is positive.
constexpr std::array<UInt128, 5> kOneMinusCos = {kAlmostOne / 2, kAlmostOne / 24, kAlmostOne / 720,
                                                 kAlmostOne / 40320, kAlmostOne / 3628800};
constexpr std::array<UInt128, 5> kOneMinusSinc = {kAlmostOne / 6, kAlmostOne / 120,
                                                  kAlmostOne / 5040, kAlmostOne / 362880,
                                                  kAlmostOne / 39916800};

UInt128 TimesSeries(UInt128 u, const std::array<UInt128, 5>& coefficients) {
    UInt128 sum = coefficients.back();
    for (int i = 3; i >= 0; --i) sum = coefficients[i] - Mul(u, sum);
    return Mul(u, sum);
}

// `a` where `pick` is false, `b` where it is true, without a branch: which quadrant an angle
// falls in follows no pattern the processor could predict.
UInt128 Select(bool pick, UInt128 a, UInt128 b) {
    const UInt128 mask = 0 - static_cast<UInt128>(pick);
    return a ^ ((a ^ b) & mask);
}

// sin r and cos r for 0 < r <= p/4, r in fixed point.
std::pair<Fixed, Fixed> ReducedSinCos(UInt128 r) {
    constexpr int kShift = 128 - kStepBits;
    const auto j = static_cast<std::size_t>((r >> (kShift - 1)) + 1) >> 1;
    const UInt128 start = UInt128{j} << kShift;
    const bool tNegative = r < start;
    const UInt128 t = Select(tNegative, r - start, start - r);
    const UInt128 u = Mul(t, t);
    const UInt128 oneMinusCosT = TimesSeries(u, kOneMinusCos);
    const UInt128 oneMinusSincT = TimesSeries(u, kOneMinusSinc);
    if (j == 0) {
        // sin r = r - r (1 - sin r / r), with r shifted up first so that a small r keeps every
        // significant bit.
        const int up = 128 - BitWidth(t);
        const UInt128 rUp = t << up;
        return {{rUp - Mul(rUp, oneMinusSincT), up}, OneMinus(oneMinusCosT)};
    }
    // sin(a + t) = sin a - sin a (1 - cos t) + cos a sin t;
    // cos(a + t) = cos a - cos a (1 - cos t) - sin a sin t.
    const TableEntry& a = kTable[j];
    const UInt128 sinT = t - Mul(t, oneMinusSincT);
    const UInt128 cosSinT = Mul(a.Cos, sinT);
    const UInt128 sinSinT = Mul(a.Sin, sinT);
    const UInt128 sin = a.Sin - Mul(a.Sin, oneMinusCosT);
    const UInt128 cos = a.Cos - Mul(a.Cos, oneMinusCosT);
    return {{Select(tNegative, sin + cosSinT, sin - cosSinT)},
            {Select(tNegative, cos - sinSinT, cos + sinSinT)}};
}

// p/2 = kHalfP x 2^-65, from the x87's p = 0.C90FDAA22168C234C hex x 2^2 (66 significant bits).
constexpr UInt128 kHalfP = (UInt128{0x3} << 64) | 0x243F6A8885A308D3u;
// p/4 in fixed point.
constexpr UInt128 kQuarterP = kHalfP << 62;
// 2^127 / kHalfP, below 2^62: a quotient by p/2 as a multiplication.
constexpr auto kInverseHalfP = static_cast<std::uint64_t>((UInt128{1} << 127) / kHalfP);

constexpr Extended kOneExtended{std::uint64_t{1} << 63, -63, false};

__extension__ typedef __int128 Int128;

// |x| = k p/2 + r with 0 <= r <= p/4 (its sign apart), r exact; k mod 4 is the quadrant.
struct Reduced {
    UInt128 R;
    bool RNegative = false;
    unsigned Quadrant = 0;
};

// For |x| >= 2^-64, `e` being x.
Reduced Reduce(const Extended& e) {
    if (e.Exponent <= -64 && (UInt128{e.Significand} << (e.Exponent + 128)) <= kQuarterP) {
        return {UInt128{e.Significand} << (e.Exponent + 128)};
    }
    // |x| = significand x 2^exponent with -64 <= exponent <= -3: the nearest k is
    // significand x 2^exponent / (kHalfP x 2^-65), from the inverse of p/2 to 62 bits.
    const int shift = 62 - e.Exponent;
    auto k = static_cast<std::uint64_t>(
        (UInt128{e.Significand} * kInverseHalfP + (UInt128{1} << (shift - 1))) >> shift);
    // The exact remainder in units of 2^-65 (|x| < 2^62 fits), which puts k right in the rare
    // case that the estimate falls on the wrong side of a half.
    const auto scaled = static_cast<Int128>(UInt128{e.Significand} << (e.Exponent + 65));
    const auto halfP = static_cast<Int128>(kHalfP);
    Int128 remainder = scaled - static_cast<Int128>(kHalfP * k);
    if (remainder > halfP / 2) {
        remainder -= halfP;
        ++k;
    } else if (remainder < -halfP / 2) {
        remainder += halfP;
        --k;
    }
    const bool negative = remainder < 0;
    const auto bits = static_cast<UInt128>(remainder);
    return {Select(negative, bits, 0 - bits) << 63, negative, static_cast<unsigned>(k & 3)};
}

// The quick sine and cosine: fixed point n / 2^62 in a signed 64-bit integer, products
// truncated toward minus infinity (less than one unit each).
constexpr int kQuickBits = 62;
constexpr std::int64_t kQuickOne = std::int64_t{1} << kQuickBits;

std::int64_t QuickMul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>((Int128{a} * b) >> kQuickBits);
}

struct QuickEntry {
    std::int64_t Sin;
    std::int64_t Cos;
};

constexpr std::array<QuickEntry, kSteps> MakeQuickTable() {
    std::array<QuickEntry, kSteps> table{};
    table[0] = {0, kQuickOne};
    for (int j = 1; j < kSteps; ++j) {
        table[j] = {static_cast<std::int64_t>(kTable[j].Sin >> (128 - kQuickBits)),
                    static_cast<std::int64_t>(kTable[j].Cos >> (128 - kQuickBits))};
    }
    return table;
}

constexpr std::array<QuickEntry, kSteps> kQuickTable = MakeQuickTable();

// The same series as above to u^3: with u <= 2^-14 the next term of either, u^4/8! or
// t u^4/9!, stays below 2^-71, a fraction of a unit.
std::int64_t QuickTimesSeries(std::int64_t u, const std::array<std::int64_t, 3>& coefficients) {
    std::int64_t sum = coefficients[2];
    for (int i = 1; i >= 0; --i) sum = coefficients[i] - QuickMul(u, sum);
    return QuickMul(u, sum);
}

constexpr std::array<std::int64_t, 3> kQuickOneMinusCos = {kQuickOne / 2, kQuickOne / 24,
                                                           kQuickOne / 720};
constexpr std::array<std::int64_t, 3> kQuickOneMinusSinc = {kQuickOne / 6, kQuickOne / 120,
                                                            kQuickOne / 5040};

}  // namespace

SinCos X87SinCos(double x) {
    const Extended e = ToExtended(x);
    // Below 2^-64 (and at 0) sin x rounds to x itself and cos x to 1: x^2/2 is far below the
    // last place of either.
    if (e.Significand == 0 || e.Exponent < -128) return {e, kOneExtended};

    const auto [r, rNegative, quadrant] = Reduce(e);

    // sin and cos of k p/2 + r: odd quadrants swap them, the upper two negate them (r's own sign
    // goes with its sine).
    const auto [sinR, cosR] = ReducedSinCos(r);
    const bool odd = (quadrant & 1) != 0;
    const bool upper = (quadrant & 2) != 0;
    const Fixed sin{Select(odd, sinR.Magnitude, cosR.Magnitude), odd ? cosR.Scale : sinR.Scale,
                    (odd ? upper : rNegative != upper) != e.Negative};
    const Fixed cos{Select(odd, cosR.Magnitude, sinR.Magnitude), odd ? sinR.Scale : cosR.Scale,
                    odd ? rNegative == upper : upper};
    return {sin.Rounded(), cos.Rounded()};
}

QuickSinCos QuickX87SinCos(double x) {
    const Extended e = ToExtended(x);
    if (e.Significand == 0 || e.Exponent < -128) return {0, kQuickOne};
    const auto [reduced, rNegative, quadrant] = Reduce(e);
    const auto r = static_cast<std::int64_t>(reduced >> (128 - kQuickBits));
    constexpr int kShift = kQuickBits - kStepBits;
    const auto j = static_cast<std::size_t>((r + (std::int64_t{1} << (kShift - 1))) >> kShift);
    const std::int64_t t = r - (static_cast<std::int64_t>(j) << kShift);
    const std::int64_t u = QuickMul(t, t);
    const std::int64_t cosT = kQuickOne - QuickTimesSeries(u, kQuickOneMinusCos);
    const std::int64_t sinT = t - QuickMul(t, QuickTimesSeries(u, kQuickOneMinusSinc));
    const QuickEntry& a = kQuickTable[j];
    const std::int64_t sinR = QuickMul(a.Sin, cosT) + QuickMul(a.Cos, sinT);
    const std::int64_t cosR = QuickMul(a.Cos, cosT) - QuickMul(a.Sin, sinT);
    // Quarter turn by quarter turn, as X87SinCos.
    const std::int64_t s = rNegative ? -sinR : sinR;
    const bool odd = (quadrant & 1) != 0;
    const bool upper = (quadrant & 2) != 0;
    std::int64_t sin = odd ? cosR : s;
    std::int64_t cos = odd ? -s : cosR;
    if (upper) {
        sin = -sin;
        cos = -cos;
    }
    return {e.Negative ? -sin : sin, cos};
}
