#pragma once

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64, "positions need the x87 extended format (64-bit significand)");
#if !defined(__x86_64__)
#error "positions are computed with the x87 unit: build for x86-64"
#endif

// Cosine and sine straight from the x87 unit. Every binary (the program, the renderer, the tests)
// goes through these, so they agree to the last bit: glibc's cosl differs from the unit in the last
// place on some days, and a compiler may fold a library call on a constant at build time.

/// Cosine of `x` by the x87 FCOS instruction, at extended precision.
inline long double X87Cos(long double x) {
    long double result;
    asm("fcos" : "=t"(result) : "0"(x));
    return result;
}

/// Sine of `x` by the x87 FSIN instruction, at extended precision.
inline long double X87Sin(long double x) {
    long double result;
    asm("fsin" : "=t"(result) : "0"(x));
    return result;
}
