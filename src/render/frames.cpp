#include "render/frames.h"

#include "model/asteroid_belt.h"
#include "model/catalogue.h"
#include "model/clock.h"
#include "model/orbit_spec.h"

namespace {

constexpr int kSunRadius = 30;
constexpr std::int32_t kTickMidStep = 15;
constexpr std::int32_t kRepaintMidStep = 10;

// Everything after the day is settled: background, Sun, the three catalogue blocks, the belt.
void DrawScene(TCanvas& canvas, int width, int height, std::int32_t beltMidStep) {
    canvas.Brush.Color = clBlack;
    canvas.Rectangle(0, 0, width, height);
    canvas.Brush.Color = clYellow;
    CentreX = width / 2;
    CentreY = height / 2;
    DrawDisc(canvas, CentreX, CentreY, kSunRadius);
    DrawRows(canvas, InnerSystem(), DayCount);
    DrawRows(canvas, JupiterSaturnSystems(), DayCount);
    DrawRows(canvas, UranusNeptunePlutoSystems(), DayCount);
    DrawBelt(canvas, CentreX, CentreY, DayCount, beltMidStep);
}

}  // namespace

void DrawTickFrame(TCanvas& canvas, int width, int height,
                   const std::function<void(const std::string&)>& showDay) {
    DayCount = WrapAdd(DayCount, 1);
    showDay(std::to_string(DayCount));
    DrawScene(canvas, width, height, kTickMidStep);
}

void DrawInitialScene(TCanvas& canvas, int width, int height) {
    DayCount = 0;
    DrawScene(canvas, width, height, kRepaintMidStep);
}
