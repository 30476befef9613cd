#include "model/x87_sincos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>

#include "case_name.h"
#include "extended_print.h"

namespace {

// The expected values are those of the x87's own reduction: r = x - k p/2 worked out exactly with
// p = 0.C90FDAA22168C234C hex x 2^2, then sin r and cos r correctly rounded to 64 bits, from
// 500-bit arithmetic (mpmath), apart from the code. They hold on every CPU.
struct Case {
    const char* what;
    double x;
    Extended sin;
    Extended cos;
};
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

class X87SinCosOf : public testing::TestWithParam<Case> {};

TEST_P(X87SinCosOf, GivesTheUnitsSineAndCosine) {
    const Case& c = GetParam();
    const SinCos got = X87SinCos(ToExtended(c.x));
    EXPECT_EQ(got.Sin, c.sin) << c.what;
    EXPECT_EQ(got.Cos, c.cos) << c.what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Angles, X87SinCosOf, testing::Values(
    Case{"Earth day 1", 0.01720195287515629,
         {0x8ce954ac5c354a7f, -69}, {0xfff64dcfd552aa3d, -64}},
    Case{"Jupiter satellite 3 at day 14", 4.188790204786391,
         {0xddb3d742c2656311, -64, true}, {0xffffffffffffca7a, -65, true}},
    Case{"a 21-day satellite at day 2147483647", 642525604.6780397,
         {0x96ea2591830c39b8, -65}, {0xf4a06b80dc11a323, -64}},
    Case{"Earth at day -2147483648", -36940912.51306472,
         {0xe1460f225b208694, -64}, {0xf335c1a310171928, -65}},
    // Whole turns: the angle lies about 2^-50 from a multiple of p, and its cosine rounds to
    // exactly 1 or -1 at 64 bits (a wider cosine would not, and its product would truncate a
    // pixel lower).
    Case{"a 21-day satellite after two turns", 12.566370614359172,
         {0x8d30000000000000, -114, true}, {0x8000000000000000, -63}},
    Case{"a 42-day satellite after half a turn", 3.141592653589793,
         {0x8d30000000000000, -116}, {0x8000000000000000, -63, true}},
    Case{"next to 3 pi/2", 4.71238898038469,
         {0x8000000000000000, -63, true}, {0xd3c8000000000000, -116, true}},
    Case{"a small angle", 0.001,
         {0x83126d290c531036, -73}, {0xfffff79c843b5f70, -64}},
    Case{"below 2^-64: the angle itself and 1", 1e-25,
         {0xf79687aed3eec800, -147}, {0x8000000000000000, -63}},
    Case{"zero", 0.0, {}, {0x8000000000000000, -63}},
    Case{"a negative angle in the third quadrant", -2.5,
         {0x9935786e7e558405, -64, true}, {0xcd17bf7c2c5be959, -64, true}}),
    [](const auto& info) { return CaseName(testing::PrintToString(info.param)); });
// clang-format on

}  // namespace

namespace {

// An extended value of magnitude at most 1 in units of 2^-126, fine enough that the distance
// to a quick value is exact but for a part below 2^-126 that no bound of whole units feels.
Int128 InFineUnits(const Extended& x) {
    const int shift = x.Exponent + 126;
    const Int128 magnitude = shift >= 0    ? Int128{x.Significand} << shift
                             : shift > -64 ? Int128{x.Significand >> -shift}
                                           : Int128{0};
    return x.Negative ? -magnitude : magnitude;
}

// Whether the exact value lies within kQuickError of the quick one, |q 2^-62 - s| <= E 2^-62:
// the very property the quick truncation's margins rest on.
bool WithinQuickError(std::int64_t quick, const Extended& exact) {
    const Int128 distance = Int128{quick} * (Int128{1} << 64) - InFineUnits(exact);
    const Int128 bound = Int128{kQuickError} << 64;
    return -bound <= distance && distance <= bound;
}

void ExpectWithinQuickError(double x) {
    const QuickSinCos quick = QuickX87SinCos(ToExtended(x));
    const SinCos exact = X87SinCos(ToExtended(x));
    EXPECT_TRUE(WithinQuickError(quick.Sin, exact.Sin)) << "sine of " << x;
    EXPECT_TRUE(WithinQuickError(quick.Cos, exact.Cos)) << "cosine of " << x;
}

TEST(QuickX87SinCos, StaysWithinItsBoundOfTheExactSineAndCosine) {
    std::mt19937_64 random(1215);
    for (int i = 0; i < 300000; ++i) {
        // Angles as the model forms them, up to 2^30, and small ones down to 2^-70.
        const double unit = std::ldexp(static_cast<double>(random() >> 11), -53);
        double x = i % 3 == 0   ? unit * 6.5e8
                   : i % 3 == 1 ? unit * 8
                                : std::ldexp(1 + unit, static_cast<int>(random() % 70) - 70);
        if (random() & 1) x = -x;
        ExpectWithinQuickError(x);
    }
}

TEST(QuickX87SinCos, StaysWithinItsBoundAtTheTablesEdges) {
    // The error peaks at the far end of a table interval: the reduced argument just below and
    // above every node j/64, here and a quarter turn on, where the reduction rounds too.
    for (int j = 0; j <= 51; ++j) {
        for (const double base : {j / 64.0, j / 64.0 + 1.5707963267948966}) {
            double below = base;
            double above = base;
            for (int step = 0; step < 200; ++step) {
                ExpectWithinQuickError(below);
                ExpectWithinQuickError(above);
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, 8.0);
            }
        }
    }
}

}  // namespace
