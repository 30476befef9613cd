// The x87's FSINCOS on the same angles, the routine the portable one replaced.

#include <benchmark/benchmark.h>

#include "frame_angles.h"
#include "x87_reference.h"

namespace {

void X87Fsincos(benchmark::State& state) {
    const std::vector<double> angles = FrameAngles();
    for (auto _ : state) {
        for (const double angle : angles) benchmark::DoNotOptimize(Fsincos(angle));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}
BENCHMARK(X87Fsincos);

}  // namespace
