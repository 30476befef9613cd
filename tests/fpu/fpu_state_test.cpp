#include <gtest/gtest.h>

#include <cfenv>

#include "fpu/fpu.h"

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace {

// Whatever state a platform starts a program in (Windows: a 53-bit x87 significand), InitFpu
// leaves the same one.
TEST(InitFpu, SetsRoundingToNearestAndClearsTheFlags) {
    std::fesetround(FE_UPWARD);
    std::feraiseexcept(FE_INEXACT | FE_OVERFLOW);
    InitFpu();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

#if defined(__x86_64__)
// The x87 control word through fenv_t, where glibc and mingw-w64 both name it; MXCSR, which
// mingw-w64's fegetenv does not fill on x86-64, through the compiler's own intrinsic.
unsigned short X87ControlWord() {
    std::fenv_t env{};
    std::fegetenv(&env);
    return env.__control_word;
}

TEST(InitFpu, SetsTheX87ToA64BitSignificandAndMasksEveryException) {
    std::fenv_t start{};
    std::fegetenv(&start);
    start.__control_word = 0x027F;  // a 53-bit significand, as Windows starts a program
    std::fesetenv(&start);
    ASSERT_EQ(X87ControlWord(), 0x027F);
    std::fesetround(FE_UPWARD);
#if defined(_WIN32)
    // Windows' InitFpu masks MXCSR's exceptions itself; Linux starts every program with them
    // masked and InitFpu leaves them so.
    _mm_setcsr(_mm_getcsr() & ~0x0280u);  // invalid operation and overflow unmasked
#endif
    InitFpu();
    EXPECT_EQ(X87ControlWord(), 0x037F);
    EXPECT_EQ(_mm_getcsr() & 0x7F80u, 0x1F80u)
        << "an exception unmasked or not rounding to nearest";
}
#endif

TEST(CheckFpuFaults, ReportsADivisionByZeroOfDoubles) {
    InitFpu();
    volatile double zero = 0;
    volatile double quotient = 1 / zero;
    static_cast<void>(quotient);
    EXPECT_THROW(CheckFpuFaults(), EMathError);
    EXPECT_NO_THROW(CheckFpuFaults());
}

}  // namespace
