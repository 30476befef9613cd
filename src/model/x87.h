#pragma once

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64, "positions need the x87 extended format (64-bit significand)");
#if !defined(__x86_64__)
#error "positions are computed with the x87 unit: build for x86-64"
#endif

// Cosine and sine straight from the x87 unit. Every binary (the program, the renderer, the tests)
// goes through this one routine, so they agree to the last bit: glibc's cosl differs from the unit
// in the last place on some days, and a compiler may fold a library call on a constant at build
// time.

/// The sine and cosine of one angle at extended precision.
struct SinCos {
    long double Sin;
    long double Cos;
};

/// The sine and cosine of `x` by the x87 FSINCOS instruction.
inline SinCos X87SinCos(long double x) {
    SinCos result;
    asm("fsincos" : "=t"(result.Cos), "=u"(result.Sin) : "0"(x));
    return result;
}
