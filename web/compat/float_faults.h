#pragma once

// WebAssembly has no floating-point exception flags, and emscripten's libc names none of the
// faults that the desktop watches: named 0 here, they are flags that are never raised.
#include <cfenv>

#ifndef FE_INVALID
#define FE_INVALID 0
#endif
#ifndef FE_DIVBYZERO
#define FE_DIVBYZERO 0
#endif
#ifndef FE_OVERFLOW
#define FE_OVERFLOW 0
#endif
