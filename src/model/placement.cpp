#include "model/placement.h"

#include "model/wrap.h"
#include "model/x87.h"

double AngleOf(std::int32_t d, long double rate) {
    // Held as a double on purpose: the pixel of a few satellites depends on that rounding.
    return static_cast<double>(static_cast<long double>(d) * rate);
}

std::int32_t Trunc(long double x) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(x)));
}

Offsets PlanetOffsets(const OrbitSpec& row, std::int32_t day, const AxisRatios& axisRatio) {
    const SinCos t = X87SinCos(AngleOf(day, row.Rate));
    const long double radius = row.OrbitRadius;
    // k * R is formed at extended precision before it meets the sine.
    const long double yRadius =
        row.AxisRatioSlot == 0
            ? radius
            : static_cast<long double>(axisRatio[row.AxisRatioSlot - 1]) * radius;
    return {Trunc(t.Cos * radius), Trunc(t.Sin * yRadius)};
}

Offsets CircleOffsets(int radius, long double rate, std::int32_t day) {
    const SinCos t = X87SinCos(AngleOf(day, rate));
    const long double r = radius;
    return {Trunc(t.Cos * r), Trunc(t.Sin * r)};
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
