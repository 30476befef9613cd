// The x87's FSINCOS on the same angles, the routine the portable one replaced.

#include <benchmark/benchmark.h>

#include "frame_angles.h"
#include "tools/x87check/x87_reference.h"

namespace {

void X87Fsincos(benchmark::State& state) {
    TimeOnFrameAngles(state, [](double angle) { return Fsincos(angle); });
}
BENCHMARK(X87Fsincos);

}  // namespace
