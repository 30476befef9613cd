#include "model/placement.h"

#include "model/wrap.h"
#include "model/x87_sincos.h"

double AngleOf(std::int32_t d, const Extended& rate) {
    // Held as a double on purpose: the pixel of a few satellites depends on that rounding.
    const std::uint32_t days = static_cast<std::uint32_t>(d);
    const std::uint32_t magnitude = d < 0 ? 0 - days : days;
    return ToDouble(RoundToExtended(UInt128{magnitude} * rate.Significand, rate.Exponent, d < 0));
}

Offsets PlanetOffsets(const OrbitSpec& row, std::int32_t day, const AxisRatios& axisRatio) {
    const SinCos t = X87SinCos(AngleOf(day, row.Rate));
    const Extended radius = ToExtended(row.OrbitRadius);
    // k * R is formed at extended precision before it meets the sine.
    const Extended yRadius = row.AxisRatioSlot == 0
                                 ? radius
                                 : Multiply(ToExtended(axisRatio[row.AxisRatioSlot - 1]), radius);
    return {Trunc(Multiply(t.Cos, radius)), Trunc(Multiply(t.Sin, yRadius))};
}

Offsets CircleOffsets(int radius, const Extended& rate, std::int32_t day) {
    const SinCos t = X87SinCos(AngleOf(day, rate));
    const Extended r = ToExtended(radius);
    return {Trunc(Multiply(t.Cos, r)), Trunc(Multiply(t.Sin, r))};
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
