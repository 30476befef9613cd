#include "forms/fpu.h"

#include <cfenv>
#include <cstdint>

namespace {

constexpr int kWatched = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

}  // namespace

void InitFpu() {
    // 0x037F: all six exceptions masked, precision control 11 (64-bit significand), rounding 00
    // (nearest). The exceptions stay masked on purpose: a trapped one arrives as SIGFPE, which
    // cannot become a C++ exception; CheckFpuFaults reports them from the flags instead.
    const std::uint16_t controlWord = 0x037F;
    asm volatile("fldcw %0" : : "m"(controlWord));
}

void ClearFpuFaults() {
    std::feclearexcept(kWatched);
}

void CheckFpuFaults() {
    // fetestexcept reads both the x87 status word and the SSE MXCSR, so doubles count too.
    const int raised = std::fetestexcept(kWatched);
    if (raised == 0) return;
    std::feclearexcept(kWatched);
    if (raised & FE_INVALID) throw EMathError("Invalid floating point operation");
    if (raised & FE_DIVBYZERO) throw EMathError("Floating point division by zero");
    throw EMathError("Floating point overflow");
}
