// One tick frame against the memory floor and against QPainter. Run:
//   build/bench/frame_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "canvas/raster_canvas.h"
#include "canvas/recording_canvas.h"
#include "render/frames.h"

namespace {

constexpr int kSide = 705;

void NoDay(const std::string&) {}

// (a) A tick frame computed and rasterized onto a 705 x 705 surface.
void TickFrame(benchmark::State& state) {
    Surface surface(kSide, kSide);
    RasterCanvas canvas(surface);
    SceneState scene;
    scene.FillAxisRatio();
    for (auto _ : state) {
        DrawTickFrame(canvas, scene, kSide, kSide, NoDay);
        benchmark::DoNotOptimize(surface.Data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TickFrame);

// (b) Clearing the same surface alone, as a frame clears it: the black background rectangle,
// the memory floor that every full redraw pays.
void ClearSurface(benchmark::State& state) {
    Surface surface(kSide, kSide);
    RasterCanvas canvas(surface);
    for (auto _ : state) {
        canvas.Brush.Color = clBlack;
        canvas.Rectangle(0, 0, kSide, kSide);
        benchmark::DoNotOptimize(surface.Data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ClearSurface);

// (c) The same frame's 380 shapes drawn by QPainter without antialiasing on a QImage.
void TickFrameQPainter(benchmark::State& state) {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    SceneState scene;
    scene.FillAxisRatio();
    RecordingCanvas shapes;
    for (auto _ : state) {
        shapes.Clear();
        DrawTickFrame(shapes, scene, kSide, kSide, NoDay);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 0));
        for (const auto& s : shapes.Shapes()) {
            painter.setBrush(QColor::fromRgb(ColorToPixel(s.color)));
            const QRect box(s.X1, s.Y1, s.X2 - s.X1 - 1, s.Y2 - s.Y1 - 1);
            if (s.kind == RecordingCanvas::Kind::Rectangle) {
                painter.drawRect(box);
            } else {
                painter.drawEllipse(box);
            }
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TickFrameQPainter);

}  // namespace

BENCHMARK_MAIN();
