/*
 * Holds the software model's arithmetic against long double and the x87. One test parses random
 * decimal literals and compares each result with strtold's; the other walks runs of days, takes a
 * day's discs from TickFrameDiscs and compares their offsets as the model and the x87 give them.
 * The literals come from a fixed seed, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "extended_print.h"
#include "model/wrap.h"
#include "tools/x87check/frame_discs.h"
#include "tools/x87check/x87_reference.h"

namespace {

// The x87 unit as the oracle: what it reads from a literal, and where it puts every disc.

TEST(X87Oracle, ReadsDecimalLiteralsAsTheUnitDoes) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        // 20 significant digits after a few zeros, as the rates are written.
        std::string literal = "0." + std::string(random() % 5, '0');
        // Twenty digits can exceed 2^64, about 1.8 x 10^19, so a 64-bit significand cannot always
        // hold them and the parser has to round.
        for (int digit = 0; digit < 20; ++digit) literal += static_cast<char>('0' + random() % 10);
        ASSERT_EQ(ParseExtended(literal), FromLongDouble(std::strtold(literal.c_str(), nullptr)))
            << literal;
    }
}

class EveryDiscOfTheDays : public testing::TestWithParam<std::pair<std::int32_t, int>> {};

TEST_P(EveryDiscOfTheDays, LandsWhereTheUnitPutsIt) {
    SceneState scene;
    scene.FillAxisRatio();
    const auto [first, count] = GetParam();
    int differences = 0;
    for (int i = 0; i < count; ++i) {
        // The range from INT32_MAX - 1499 crosses the end of the type: at i = 1500 a plain signed
        // sum would overflow, where the day has to wrap to -2147483648.
        const std::int32_t day = WrapAdd(first, i);
        for (const DiscArguments& disc : TickFrameDiscs(day)) {
            // Slots count from 1, and 0 marks a disc without a ratio; indexing with it would read
            // element -1.
            const double k = disc.AxisRatioSlot == 0 ? 0 : scene.AxisRatio[disc.AxisRatioSlot - 1];
            const Offsets model = ModelOffsets(disc, scene.AxisRatio);
            const Offsets x87 = X87Offsets(disc.Rate, disc.Radius, k, disc.Day);
            // Every mismatch is counted, but only the first ten are printed.
            if (!(model == x87) && ++differences <= 10) {
                ADD_FAILURE() << "day " << day << ", " << disc.Body << ": (" << model.X << ", "
                              << model.Y << ") where the x87 gives (" << x87.X << ", " << x87.Y
                              << ")";
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(Days, EveryDiscOfTheDays,
                         testing::Values(std::pair{-1500, 3000}, std::pair{INT32_MAX - 1499, 3000},
                                         std::pair{-123456789, 500}, std::pair{987654321, 500},
                                         std::pair{2000000000, 500}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so -1500 becomes FromMinus1500.
                             const std::int32_t first = info.param.first;
                             return "From" + std::string(first < 0 ? "Minus" : "") +
                                    std::to_string(first < 0
                                                       ? 0u - static_cast<std::uint32_t>(first)
                                                       : static_cast<std::uint32_t>(first));
                         });

}  // namespace
