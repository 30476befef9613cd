#include "fpu/fpu.h"

#include <cfenv>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

namespace {

constexpr int kWatched = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

}  // namespace

void InitFpu() {
#if defined(__x86_64__) || defined(__i386__)
    // 0x037F: all six exceptions masked, a 64-bit significand, rounding to nearest.
    fpu_control_t controlWord = _FPU_DEFAULT;
    _FPU_SETCW(controlWord);
#endif
    // The exceptions stay masked on purpose: a trapped one arrives as SIGFPE, which cannot become
    // a C++ exception; CheckFpuFaults reports them from the flags instead.
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}

void ClearFpuFaults() {
    std::feclearexcept(kWatched);
}

void CheckFpuFaults() {
    // The standard flags: on x86 fetestexcept reads both the x87 status word and the SSE MXCSR.
    const int raised = std::fetestexcept(kWatched);
    if (raised == 0) return;
    std::feclearexcept(kWatched);
    if (raised & FE_INVALID) throw EMathError("Invalid floating point operation");
    if (raised & FE_DIVBYZERO) throw EMathError("Floating point division by zero");
    throw EMathError("Floating point overflow");
}
