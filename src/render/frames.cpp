#include "render/frames.h"

#include "model/asteroid_belt.h"
#include "model/catalogue.h"
#include "model/placement.h"
#include "model/wrap.h"

namespace {

// The belt's second pass adds this many days before its slots 8 to 14: a tick and a repaint differ.
constexpr std::int32_t kTickSecondPassMidStep = 15;
constexpr std::int32_t kRepaintSecondPassMidStep = 10;

// Everything after the day is settled: background, Sun, the three catalogue blocks, the belt.
void DrawScene(TCanvas& canvas, SceneState& scene, int width, int height,
               std::int32_t beltMidStep) {
    canvas.Brush.Color = clBlack;
    canvas.Rectangle(0, 0, width, height);
    canvas.Brush.Color = clYellow;
    scene.CentreX = width / 2;
    scene.CentreY = height / 2;
    DrawDisc(canvas, scene.CentreX, scene.CentreY, kSunRadius);
    for (const auto block : CatalogueBlocks()) DrawRows(canvas, block, scene);
    DrawBelt(canvas, scene.CentreX, scene.CentreY, scene.DayCount, beltMidStep);
}

}  // namespace

void DrawTickFrame(TCanvas& canvas, SceneState& scene, int width, int height,
                   const DayTextSink& showDay) {
    scene.DayCount = WrapAdd(scene.DayCount, 1);
    showDay(std::to_string(scene.DayCount));
    DrawScene(canvas, scene, width, height, kTickSecondPassMidStep);
}

void DrawInitialScene(TCanvas& canvas, SceneState& scene, int width, int height) {
    scene.DayCount = 0;
    DrawScene(canvas, scene, width, height, kRepaintSecondPassMidStep);
}

SceneState DrawTickFrameOfDay(TCanvas& canvas, int width, int height, std::int32_t day) {
    SceneState scene;
    scene.FillAxisRatio();
    scene.DayCount = WrapSub(day, 1);
    DrawTickFrame(canvas, scene, width, height, [](const std::string&) {});
    return scene;
}
