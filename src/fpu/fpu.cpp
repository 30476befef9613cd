#include "fpu/fpu.h"

#include <cfenv>

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <fpu_control.h>
#elif defined(_WIN32)
#include <float.h>
#endif

namespace {

constexpr int kWatched = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Every exception masked, in the x87 unit and in SSE's MXCSR, which holds the doubles' own; on
// x86 also the x87 unit at a 64-bit significand with rounding to nearest (control word 0x037F).
void SetUnits() {
#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
    // Linux starts a program with MXCSR's exceptions masked.
    fpu_control_t controlWord = _FPU_DEFAULT;
    _FPU_SETCW(controlWord);
#elif defined(_WIN32)
#if defined(__x86_64__) || defined(__i386__)
    // Windows starts a program at a 53-bit significand, and its _controlfp cannot set the
    // precision on x86-64; mingw-w64's named environment resets the x87 unit to 0x037F.
    std::fesetenv(FE_PC64_ENV);
#endif
    unsigned int current = 0;
    _controlfp_s(&current, _MCW_EM, _MCW_EM);
#endif
}

}  // namespace

void InitFpu() {
    SetUnits();
    // The exceptions stay masked on purpose: a trapped one arrives as SIGFPE on Linux and as a
    // structured exception on Windows, neither of which can become a C++ exception;
    // CheckFpuFaults reports them from the flags instead.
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
