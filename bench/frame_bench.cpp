// One tick frame against the memory floor (a whole clear) and against QPainter. Run:
//   build/bench/frame_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "canvas/raster_canvas.h"
#include "canvas/recording_canvas.h"
#include "render/frames.h"

namespace {

constexpr int kSide = kStoredPaintBoxSide;

void NoDay(const std::string&) {}

// (a) Consecutive tick frames computed and rasterized onto one 705 x 705 surface, as the window
// draws them: each clears what the frame before it drew.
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

// (b) Clearing the whole surface, as a frame did before it kept a record of what it drew: the
// memory floor of any frame that redraws everything. A fresh canvas has no record.
void ClearSurface(benchmark::State& state) {
    Surface surface(kSide, kSide);
    for (auto _ : state) {
        RasterCanvas canvas(surface);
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
