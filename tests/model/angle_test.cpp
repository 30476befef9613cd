#include <gtest/gtest.h>

#include "model/catalogue.h"
#include "model/placement.h"
#include "model/rates.h"
#include "model/scene_state.h"
#include "model/wrap.h"

namespace {

TEST(SceneState, ActivationFillsTheSquareRootsRoundedToDoubles) {
    SceneState scene;
    scene.FillAxisRatio();
    const double want[] = {0.9956661086930698, 0.97855199146494,   0.9999754996998677,
                           0.9998554895583661, 0.9988473356824855, 0.998540935565488,
                           0.9989414397250722, 0.9999679994879836, 0.9674662784820978};
    for (int slot = 0; slot < 9; ++slot)
        EXPECT_EQ(scene.AxisRatio[slot], want[slot]) << "slot " << slot + 1;
}

// The angle is the exact product rounded to 64 bits, then to a double. The last two cases tell
// it from a product of two doubles and from an exact product rounded to a double at once; their
// values come from 500-bit arithmetic (mpmath), apart from the code.
TEST(AngleOf, IsTheExtendedProductHeldAsADouble) {
    struct Case {
        const char* what;
        std::int32_t day;
        Extended rate;
        double want;
    };
    const Case cases[] = {
        {"Earth, day 1", 1, kRateEarth, 0.01720195287515629},
        {"Mercury, day 5", 5, kRateMercury, 0.22053785737379858},
        {"Mars satellite 2, day 10", 10, kRate24_32Days, 2.583546590123185},
        {"36 days, day 3: a double product gives ...988", 3, kRate36Days, 0.5235987755982989},
        {"Mercury, day 393: one rounding gives ...567", 393, kRateMercury, 17.33427558958057},
        {"Earth, day -2147483648", INT32_MIN, kRateEarth, -36940912.51306472},
    };
    for (const Case& c : cases) EXPECT_EQ(AngleOf(c.day, c.rate), c.want) << c.what;
}

TEST(PlacementArithmetic, ExtendedPrecisionDecidesWholeNumberCases) {
    // Jupiter satellite 3 at day 14 and Uranus satellite 2 at day 12 sit on a whole number in
    // exact arithmetic; only the extended product held as a double gives the right side of it.
    EXPECT_EQ(CircleOffsets(22, kRate21Days, 14).X, -10);
    EXPECT_EQ(CircleOffsets(18, kRate36Days, 12).X, -9);
}

TEST(WrapAdd, WrapsInTwosComplementWithoutOverflow) {
    EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrapAdd(INT32_MAX, 525), INT32_MIN + 524);
    EXPECT_EQ(WrapSub(INT32_MIN, 1), INT32_MAX);
}

}  // namespace

namespace {

// Before the window's first activation the axis ratios are zeros: a planet then keeps to the
// horizontal through the Sun, whatever the day.
TEST(PlanetOffsets, AZeroAxisRatioGivesNoYTerm) {
    const OrbitSpec& mars = InnerSystem()[4];
    ASSERT_STREQ(mars.Body, "Mars");
    for (const std::int32_t day : {1, 100, 171, -2147483647}) {
        EXPECT_EQ(PlanetOffsets(mars, day, AxisRatios{}).Y, 0) << "day " << day;
    }
}

}  // namespace
