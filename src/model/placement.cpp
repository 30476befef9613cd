#include "model/placement.h"

#include "model/wrap.h"
#include "model/x87_sincos.h"

double AngleOf(std::int32_t d, const Extended& rate) {
    // Held as a double on purpose: the pixel of a few satellites depends on that rounding.
    const std::uint32_t days = static_cast<std::uint32_t>(d);
    const std::uint32_t magnitude = d < 0 ? 0 - days : days;
    return ToDouble(RoundToExtended(UInt128{magnitude} * rate.Significand, rate.Exponent, d < 0));
}

namespace {

__extension__ typedef __int128 Int128;

// A radius as the x87 holds it, and as the quick products take it: in units of 2^-53, exact
// for a whole radius and for an axis ratio (a double below 1) times one below 2^11.
struct Radius {
    Extended Exact;
    std::int64_t Fixed;
};

Radius RadiusOf(const Extended& radius) {
    // Zero (an axis ratio before the window's first activation) has no exponent to shift by.
    if (radius.Significand == 0) return {radius, 0};
    return {radius, static_cast<std::int64_t>(radius.Significand >> (-53 - radius.Exponent))};
}

// Trunc(round64(s x radius)) from the quick sine or cosine `quick` (units of 2^-62), where that
// is sure: the quick product lies within a bound of the exact one, so if no whole number but 0
// lies within that bound of it, both truncate alike.
struct SureTruncation {
    std::int32_t Value;
    bool Sure;
};

SureTruncation SureTrunc(std::int64_t quick, const Radius& radius) {
    constexpr UInt128 kOne = UInt128{1} << 62;
    const Int128 product = (Int128{quick} * radius.Fixed) >> 53;
    const auto magnitude = static_cast<UInt128>(product < 0 ? -product : product);
    // The quick value's error times the radius, the exact product's rounding (half a unit of
    // its last place, below 2^-56 for products below 512) and this product's own truncation.
    const auto bound = static_cast<UInt128>(((radius.Fixed >> 53) + 2) * (kQuickError + 32));
    const UInt128 fraction = magnitude & (kOne - 1);
    // Bitwise, not short-circuit: which case a product falls in follows no pattern.
    const bool nearZero = magnitude + bound < kOne;
    const bool clearOfWhole = (fraction >= bound) & (fraction + bound < kOne);
    const auto whole = static_cast<std::int32_t>(magnitude >> 62);
    return {product < 0 ? -whole : whole, static_cast<bool>(nearZero | clearOfWhole)};
}

// Trunc(cos x x xRadius) and Trunc(sin x x yRadius) as the x87 forms them: the quick sine and
// cosine decide nearly every product, and only one within their error of a whole number (a
// satellite at a whole number of turns, say) takes the exact sine and cosine.
Offsets OffsetsAt(double angle, const Radius& xRadius, const Radius& yRadius) {
    const QuickSinCos quick = QuickX87SinCos(angle);
    const SureTruncation x = SureTrunc(quick.Cos, xRadius);
    const SureTruncation y = SureTrunc(quick.Sin, yRadius);
    if (x.Sure && y.Sure) return {x.Value, y.Value};
    const SinCos exact = X87SinCos(angle);
    return {Trunc(Multiply(exact.Cos, xRadius.Exact)), Trunc(Multiply(exact.Sin, yRadius.Exact))};
}

}  // namespace

Offsets PlanetOffsets(const OrbitSpec& row, std::int32_t day, const AxisRatios& axisRatio) {
    const Extended radius = ToExtended(row.OrbitRadius);
    // k * R is formed at extended precision before it meets the sine.
    const Extended yRadius = row.AxisRatioSlot == 0
                                 ? radius
                                 : Multiply(ToExtended(axisRatio[row.AxisRatioSlot - 1]), radius);
    return OffsetsAt(AngleOf(day, row.Rate), RadiusOf(radius), RadiusOf(yRadius));
}

Offsets CircleOffsets(int radius, const Extended& rate, std::int32_t day) {
    const Radius r = RadiusOf(ToExtended(radius));
    return OffsetsAt(AngleOf(day, rate), r, r);
}

void DrawDisc(TCanvas& canvas, std::int32_t x, std::int32_t y, int s) {
    canvas.Ellipse(WrapSub(x, s), WrapSub(y, s), WrapAdd(x, s), WrapAdd(y, s));
}

void DrawRows(TCanvas& canvas, std::span<const OrbitSpec> rows, const SceneState& scene) {
    Offsets planet{0, 0};
    for (const OrbitSpec& row : rows) {
        canvas.Brush.Color = row.Colour;
        // A satellite's phase shift is handed to the rule as a value: DayCount never moves.
        const std::int32_t d = WrapAdd(scene.DayCount, row.PhaseShift);
        if (row.Sense == PlacementRule::Planet) {
            planet = PlanetOffsets(row, d, scene.AxisRatio);
            DrawDisc(canvas, WrapAdd(scene.CentreX, planet.X), WrapSub(scene.CentreY, planet.Y),
                     row.DiscRadius);
        } else {
            const Offsets s = CircleOffsets(row.OrbitRadius, row.Rate, d);
            const std::int32_t px = WrapAdd(scene.CentreX, planet.X);
            const std::int32_t py = WrapSub(scene.CentreY, planet.Y);
            DrawDisc(canvas, WrapSub(px, s.X), WrapSub(py, s.Y), row.DiscRadius);
        }
    }
}
