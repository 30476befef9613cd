#include "model/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "extended_print.h"

namespace {

// The lowest significand with its top bit set: {kTop, -63} is 1, and one step up adds 2^-63.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// The expected significands are the literals rounded to 64 bits by 500-bit arithmetic (mpmath),
// apart from the code.
TEST(ParseExtended, RoundsTheLiteralToTheNearest64BitSignificand) {
    EXPECT_EQ(ParseExtended("0.017201952875156289976"), (Extended{0x8ceb1c20d60d6651, -69}));
    EXPECT_EQ(ParseExtended("0.00058390878734406958514"), (Extended{0x99117494fb4709d2, -74}));
    EXPECT_EQ(ParseExtended("0.000069446721336924868700"), (Extended{0x91a3ecb3de27afb7, -77}));
    EXPECT_EQ(ParseExtended("0.29919930034188507034"), (Extended{0x9930a693e8b15704, -65}));
    EXPECT_EQ(ParseExtended("0.991351"), (Extended{0xfdc92ddbdb5d8948, -64}));
    EXPECT_EQ(ParseExtended("1.5"), (Extended{0xC000000000000000, -63}));
    EXPECT_EQ(ParseExtended("0"), Extended{});
}

TEST(RoundToExtended, RoundsToNearestWithTiesToEven) {
    // 2^64 needs 65 bits, one more than a significand holds, so two64 + 1 lies halfway between
    // 2^64 and 2^64 + 2. Dropping that bit raises the exponent from 0 to 1.
    const UInt128 two64 = UInt128{1} << 64;
    struct Case {
        const char* what;
        UInt128 magnitude;
        bool sticky;
        Extended want;
    };
    const Case cases[] = {
        {"fits: shifted up", 3, false, {0xC000000000000000, -62}},
        {"a tie goes to the even neighbour below", two64 + 1, false, {kTop, 1}},
        {"a tie goes to the even neighbour above", two64 + 3, false, {kTop + 2, 1}},
        {"a tie with bits below it goes up", two64 + 1, true, {kTop + 1, 1}},
        {"rounding up can carry into a new top bit", (two64 << 1) - 1, false, {kTop, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToExtended(c.magnitude, 0, false, c.sticky), c.want) << c.what;
    }
}

TEST(Extended, ConvertsFromDoublesAndIntegersExactlyAndBackToTheNearestDouble) {
    EXPECT_EQ(ToExtended(0.1), (Extended{0xCCCCCCCCCCCCD000, -67}));
    EXPECT_EQ(ToExtended(-3), (Extended{0xC000000000000000, -62, true}));
    EXPECT_EQ(ToDouble(ToExtended(0.1)), 0.1);
    // Eleven bits go: exactly half a double's last place rounds to the even neighbour.
    EXPECT_EQ(ToDouble({kTop + 0x400, -63}), 1.0);
    EXPECT_EQ(ToDouble({kTop + 0xC00, -63}), 1.0 + 0x1p-51);
    EXPECT_EQ(ToDouble({kTop + 0x401, -63}), 1.0 + 0x1p-52);
    // The magnitude is 1 - 2^-64, nearer to 1 than to the next double below, so rounding carries
    // through the whole significand.
    EXPECT_EQ(ToDouble({~std::uint64_t{0}, -64, true}), -1.0);
}

TEST(Extended, MultipliesWithOneRounding) {
    // (1 + 2^-63)^2 = 1 + 2^-62 + 2^-126: the last term is below half a unit and goes.
    EXPECT_EQ(Multiply({kTop + 1, -63}, {kTop + 1, -63}), (Extended{kTop + 2, -63}));
    EXPECT_EQ(Multiply(ToExtended(1.5), ToExtended(-22)), ToExtended(-33));
}

TEST(Trunc, GoesTowardZeroAndKeepsTheLow32Bits) {
    EXPECT_EQ(Trunc(ToExtended(-9.331)), -9);
    EXPECT_EQ(Trunc(ToExtended(9.999)), 9);
    EXPECT_EQ(Trunc(ToExtended(-0.00094)), 0);
    EXPECT_EQ(Trunc(ToExtended(157.99983)), 157);
    EXPECT_EQ(Trunc(Extended{}), 0);
    EXPECT_EQ(Trunc(ToExtended(4294967301.5)), 5);
    EXPECT_EQ(Trunc(ToExtended(2147483648.0)), INT32_MIN);
}

TEST(SquareRoot, RoundsCorrectly) {
    EXPECT_EQ(SquareRoot(ToExtended(4)), ToExtended(2));
    // What lies past the 64th bit (from Python's decimal module, apart from the code): sqrt 2's
    // .35 of a unit goes; sqrt 3's .57 and sqrt 5's .98 round the root up.
    EXPECT_EQ(SquareRoot(ToExtended(2)), (Extended{0xB504F333F9DE6484, -63}));
    EXPECT_EQ(SquareRoot(ToExtended(3)), (Extended{0xDDB3D742C265539E, -63}));
    EXPECT_EQ(SquareRoot(ToExtended(5)), (Extended{0x8F1BBCDCBFA53E0B, -62}));
    EXPECT_EQ(SquareRoot(ToExtended(0.25)), ToExtended(0.5));
}

}  // namespace
