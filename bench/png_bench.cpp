// Encoding real frames as PNG: EncodePng against the baseline, QImageWriter with a truecolour
// image. Each iteration encodes the next frame of a list of days, drawn
// untimed just before, as a sequence is written; the counter `bytes` is the mean file size. Run:
//   build/bench/png_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"
#include "qimage_png.h"
#include "render/frames.h"
#include "tools/render/png_encoder.h"

namespace {

// Days 1 to 200 and a few far ones, wrapped and negative among them.
std::vector<std::int32_t> Days() {
    std::vector<std::int32_t> days;
    for (std::int32_t day = 1; day <= 200; ++day) days.push_back(day);
    for (const std::int32_t day : {1000, 10000, 90000, 1000000, 123456789,
                                   std::numeric_limits<std::int32_t>::max(), -1, -100000}) {
        days.push_back(day);
    }
    return days;
}

std::string EncodeNew(const Surface& surface) {
    std::string error;
    return EncodePng(surface, error);
}

std::string EncodeOld(const Surface& surface) {
    std::string error;
    return EncodeWithQImageWriter(surface, error);
}

// The frames of Days() in turn at state.range(0) pixels square, encoded by `encode`.
template <std::string (*encode)(const Surface&)>
void EncodeFrames(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::vector<std::int32_t> days = Days();
    Surface surface(side, side);
    RasterCanvas canvas(surface);
    std::size_t next = 0;
    double bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DrawTickFrameOfDay(canvas, side, side, days[next]);
        next = (next + 1) % days.size();
        state.ResumeTiming();
        const std::string png = encode(surface);
        if (png.empty()) {
            state.SkipWithError("encoding failed");
            break;
        }
        bytes += static_cast<double>(png.size());
    }
    state.counters["bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}

void EncodePngFrames(benchmark::State& state) {
    EncodeFrames<EncodeNew>(state);
}
void QImageWriterFrames(benchmark::State& state) {
    EncodeFrames<EncodeOld>(state);
}

BENCHMARK(EncodePngFrames)->Arg(705)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(QImageWriterFrames)->Arg(705)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
