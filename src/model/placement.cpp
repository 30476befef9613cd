#include "model/placement.h"

#include "model/sure_trunc.h"
#include "model/wrap.h"
#include "model/x87_sincos.h"

namespace {

// d x rate exactly, rounded to a 64-bit significand: the angle as the x87 forms it.
Extended AngleProduct(std::int32_t d, const Extended& rate) {
    const std::uint32_t days = static_cast<std::uint32_t>(d);
    const std::uint32_t magnitude = d < 0 ? 0 - days : days;
    return RoundToExtended(UInt128{magnitude} * rate.Significand, rate.Exponent, d < 0);
}

// Trunc(cos x x xRadius) and Trunc(sin x x yRadius) for the angle of `day` as the x87 forms them:
// the quick sine and cosine decide nearly every product, and only one within their error of a
// whole number (a satellite at a whole number of turns, say) takes the exact sine and cosine.
Offsets OffsetsAt(std::int32_t day, const Extended& rate, const QuickRadius& xRadius,
                  const QuickRadius& yRadius) {
    const Extended angle = ToExtended(AngleOf(day, rate));
    const QuickSinCos quick = QuickX87SinCos(angle);
    const SureTruncation x = SureTrunc(quick.Cos, xRadius);
    const SureTruncation y = SureTrunc(quick.Sin, yRadius);
    if (x.Sure && y.Sure) return {x.Value, y.Value};
    const SinCos exact = X87SinCos(angle);
    return {Trunc(Multiply(exact.Cos, xRadius.Exact)), Trunc(Multiply(exact.Sin, yRadius.Exact))};
}

}  // namespace

double AngleOf(std::int32_t d, const Extended& rate) {
    // Held as a double on purpose: the pixel of a few satellites depends on that rounding.
    return ToDouble(AngleProduct(d, rate));
}

Offsets PlanetOffsets(const OrbitSpec& row, std::int32_t day, const AxisRatios& axisRatio) {
    const Extended radius = ToExtended(row.OrbitRadius);
    // k * R is formed at extended precision before it meets the sine.
    const Extended yRadius = row.AxisRatioSlot == 0
                                 ? radius
                                 : Multiply(ToExtended(axisRatio[row.AxisRatioSlot - 1]), radius);
    return OffsetsAt(day, row.Rate, QuickRadiusOf(radius), QuickRadiusOf(yRadius));
}

Offsets CircleOffsets(int radius, const Extended& rate, std::int32_t day) {
    const QuickRadius r = QuickRadiusOf(ToExtended(radius));
    return OffsetsAt(day, rate, r, r);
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
