// The sine and cosine of a frame's 378 angles by the portable routine, by its quick 64-bit form
// that decides nearly every offset of a frame, and, on x86-64, by the x87's FSINCOS beside them
// (fsincos_bench.cpp). Run:
//   build/bench/sincos_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "frame_angles.h"
#include "model/x87_sincos.h"

namespace {

void PortableSinCos(benchmark::State& state) {
    TimeOnFrameAngles(state, [](double angle) { return X87SinCos(ToExtended(angle)); });
}
BENCHMARK(PortableSinCos);

void QuickSinCos(benchmark::State& state) {
    TimeOnFrameAngles(state, [](double angle) { return QuickX87SinCos(ToExtended(angle)); });
}
BENCHMARK(QuickSinCos);

}  // namespace

BENCHMARK_MAIN();
