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

// sin a and cos a (0 < a < 1) by their Taylor series, term after term until the terms vanish.
// cos a is summed as 1 - (a^2/2! - a^4/4! + ...), whose partial sums, like those of sin a, are
// all positive. Every term lies at most 3 units of 2^-128 below the true a^n/n!: term n + 1 is
// off by at most (a e + 3) / (n + 1) + 1, e being term n's error, 3 the product's truncation and
// 1 the division's. For the table's a <= 0.79 the terms vanish by the 33rd, and the true ones
// after it add up to less than 6 units: every entry lies within 2^-121 of the true value.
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

// |x| = k p/2 + r with 0 <= r <= p/4 (its sign apart), r exact; k mod 4 is the quadrant.
struct Reduced {
    UInt128 R;
    bool RNegative = false;
    unsigned Quadrant = 0;
};

// For |x| >= 2^-65 (an exponent of -128 or more), `e` being x.
Reduced Reduce(const Extended& e) {
    if (e.Exponent <= -64 && (UInt128{e.Significand} << (e.Exponent + 128)) <= kQuarterP) {
        return {UInt128{e.Significand} << (e.Exponent + 128)};
    }
    // |x| = significand x 2^exponent with -64 <= exponent <= -3 (|x| below 2^61). The quotient
    // q = |x| / (p/2) is estimated with kInverseHalfP, which is rounded down: the estimate lies in
    // (q - 2^(exponent + 2), q], less than half below q, so k = round(estimate) is the whole
    // number nearest q or the one below it, never the one above.
    const int shift = 62 - e.Exponent;
    auto k = static_cast<std::uint64_t>(
        (UInt128{e.Significand} * kInverseHalfP + (UInt128{1} << (shift - 1))) >> shift);
    // The exact remainder in units of 2^-65 (below 2^126) moves k up where it was the one below.
    // kHalfP is odd, so no remainder lies exactly at +-p/4.
    const auto scaled = static_cast<Int128>(UInt128{e.Significand} << (e.Exponent + 65));
    const auto halfP = static_cast<Int128>(kHalfP);
    Int128 remainder = scaled - static_cast<Int128>(kHalfP * k);
    if (remainder > halfP / 2) {
        remainder -= halfP;
        ++k;
    }
    const bool negative = remainder < 0;
    const auto bits = static_cast<UInt128>(remainder);
    return {Select(negative, bits, 0 - bits) << 63, negative, static_cast<unsigned>(k & 3)};
}

// The quick sine and cosine: fixed point n / 2^62 in a signed 64-bit integer; a unit is 2^-62.
// Every product is truncated toward minus infinity, and so lies less than one unit below the
// exact product of its two factors.
constexpr int kQuickBits = 62;
constexpr std::int64_t kQuickOne = std::int64_t{1} << kQuickBits;

std::int64_t QuickMul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>((Int128{a} * b) >> kQuickBits);
}

struct QuickEntry {
    std::int64_t Sin;
    std::int64_t Cos;
};

// kTable truncated to units: each entry within one unit and 2^-120 of the true value, the exact
// amount worked out below; entry 0 (0 and 1) is exact.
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

// The same series as above to u^3, by Horner: u (c0 - u (c1 - u c2)), every partial sum
// positive.
std::int64_t QuickTimesSeries(std::int64_t u, const std::array<std::int64_t, 3>& coefficients) {
    std::int64_t sum = coefficients[2];
    for (int i = 1; i >= 0; --i) sum = coefficients[i] - QuickMul(u, sum);
    return QuickMul(u, sum);
}

constexpr std::array<std::int64_t, 3> kQuickOneMinusCos = {kQuickOne / 2, kQuickOne / 24,
                                                           kQuickOne / 720};
constexpr std::array<std::int64_t, 3> kQuickOneMinusSinc = {kQuickOne / 6, kQuickOne / 120,
                                                            kQuickOne / 5040};

// The quick routine's error, step by step, in the order QuickX87SinCos takes the steps. Bounds
// are held in units of 2^-32 of a unit (2^-94), each rounded up, so that fractions of a unit add
// up without loss; the largest over the table's intervals is kQuickError.
namespace quick_error {

using Bound = std::uint64_t;
constexpr Bound kUnit = Bound{1} << 32;  // one unit, 2^-62

// a x b for a bound a and a factor b = numerator / denominator, rounded up.
constexpr Bound Times(Bound a, UInt128 numerator, UInt128 denominator) {
    return static_cast<Bound>((UInt128{a} * numerator + denominator - 1) / denominator);
}

// 1. The reduced argument r (exact) truncated to units: 0 <= r - rQuick < 1 unit, and the sine
// and cosine move by less than their argument does.
constexpr Bound kReduction = kUnit;

// 2. rQuick = j/64 + t exactly, with |t| <= 2^-7, and u = t^2 truncated: u <= u_max = 2^-14,
// less than a unit below t^2. Steps 3 and 4 take Horner sums u (c0 - u (c1 - u c2)) of
// coefficients c0, c1, c2 truncated from g0, g1, g2 (c0 = 1/2 is exact). Such a sum is off from
// t^2 (g0 - t^2 (g1 - t^2 g2)) by at most
//   1 (its last product's truncation) + g0 (u's, times what it multiplies) + u_max x the error
//   of c0 - u (c1 - u c2), which is at most
//   1 if c0 is truncated + 1 (that product) + g1 (u's) + u_max x the error of c1 - u c2, at most
//   1 (c1) + 1 (that product) + g2 (u's) + u_max (c2's own error, times u).
constexpr Bound kUMax = Bound{1} << 14;  // 1 / u_max, as a divisor
constexpr Bound HornerError(bool c0Exact, UInt128 g0, UInt128 g1, UInt128 g2) {
    const Bound innermost = 2 * kUnit + Times(kUnit, 1, g2) + kUnit / kUMax + 1;
    const Bound inner = (c0Exact ? 1 : 2) * kUnit + Times(kUnit, 1, g1) + innermost / kUMax + 1;
    return kUnit + Times(kUnit, 1, g0) + inner / kUMax + 1;
}
// (g0, g1, g2 given by their denominators: 2, 24, 720 and 6, 120, 5040.)

// 3. cos t = 1 - the series of 1 - cos t, whose first term left out, t^8/8!, is at most
// 2^-56/40320 (an alternating series with falling terms stays within its first term left out).
constexpr Bound kCosT = HornerError(true, 2, 24, 720) + Times(kUnit, 64, 40320);
// 4. sin t = t - t x (the series of 1 - sin t / t): the product's truncation, 1 unit, |t| <=
// 2^-7 times the series' error, and the first term left out, |t|^9/9! <= 2^-63/362880.
constexpr Bound kSinT =
    kUnit + HornerError(false, 6, 120, 5040) / 128 + 1 + Times(kUnit, 1, 2 * 362880);

// 5. The table's entries: each below the 128-bit value of kTable by what the truncation to units
// dropped, and kTable within 2^-120 of the true value (2^-26 of a bound's unit: 1 more).
constexpr Bound TableError(UInt128 entry128) {
    constexpr int kDropped = 128 - kQuickBits;
    return static_cast<Bound>((entry128 & ((UInt128{1} << kDropped) - 1)) >> (kDropped - 32)) + 2;
}

// 6. sin(a + t) = sin a cos t + cos a sin t from S, C (the entries) and cosT, sinT (steps 3 and
// 4): S cosT - sin a cos t = (S - sin a) cosT + sin a (cosT - cos t), and likewise for the
// other product, with |cosT| <= 1 and |sinT| <= 2^-7. So
//   sin: reduction + err(S) + err(C) / 128 + sin a err(cosT) + cos a err(sinT) + 2 products,
//   cos: reduction + err(C) + err(S) / 128 + cos a err(cosT) + sin a err(sinT) + 2 products,
// sin a and cos a taken from kTable, rounded up past its error. (Entry 0 multiplies exactly by 0
// and 1, which its bound overstates.) The signs and quarter turns that follow are exact.
constexpr Bound IntervalError(std::size_t j) {
    const TableEntry& a = kTable[j];
    const Bound sinError = j == 0 ? 0 : TableError(a.Sin);
    const Bound cosError = j == 0 ? 0 : TableError(a.Cos);
    const UInt128 sinA = (a.Sin >> 64) + 2;
    const UInt128 cosA = j == 0 ? UInt128{1} << 64 : (a.Cos >> 64) + 2;
    constexpr UInt128 kOne64 = UInt128{1} << 64;
    const Bound sin = kReduction + sinError + cosError / 128 + 1 + Times(kCosT, sinA, kOne64) +
                      Times(kSinT, cosA, kOne64) + 2 * kUnit;
    const Bound cos = kReduction + cosError + sinError / 128 + 1 + Times(kCosT, cosA, kOne64) +
                      Times(kSinT, sinA, kOne64) + 2 * kUnit;
    return sin > cos ? sin : cos;
}

constexpr Bound WorstOverTheTable() {
    Bound worst = 0;
    for (std::size_t j = 0; j < kSteps; ++j) {
        const Bound bound = IntervalError(j);
        if (bound > worst) worst = bound;
    }
    return worst;
}

constexpr Bound kWorst = WorstOverTheTable();
static_assert(kWorst <= static_cast<Bound>(kQuickError) * kUnit,
              "kQuickError is below the quick routine's derived error");
static_assert(kWorst > static_cast<Bound>(kQuickError - 1) * kUnit,
              "kQuickError is looser than the quick routine's derived error needs");

}  // namespace quick_error

}  // namespace

SinCos X87SinCos(const Extended& e) {
    // Below 2^-65 (and at 0) sin x rounds to x itself and cos x to 1: x^2/2 is far below the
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

// Each step's error is worked out in quick_error above.
QuickSinCos QuickX87SinCos(const Extended& e) {
    if (e.Significand == 0 || e.Exponent < -128) return {0, kQuickOne};
    const auto [reduced, rNegative, quadrant] = Reduce(e);
    const auto r = static_cast<std::int64_t>(reduced >> (128 - kQuickBits));  // step 1
    constexpr int kShift = kQuickBits - kStepBits;
    const auto j = static_cast<std::size_t>((r + (std::int64_t{1} << (kShift - 1))) >> kShift);
    const std::int64_t t = r - (static_cast<std::int64_t>(j) << kShift);  // step 2
    const std::int64_t u = QuickMul(t, t);
    const std::int64_t cosT = kQuickOne - QuickTimesSeries(u, kQuickOneMinusCos);        // 3
    const std::int64_t sinT = t - QuickMul(t, QuickTimesSeries(u, kQuickOneMinusSinc));  // 4
    const QuickEntry& a = kQuickTable[j];                                                // 5
    const std::int64_t sinR = QuickMul(a.Sin, cosT) + QuickMul(a.Cos, sinT);             // 6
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
