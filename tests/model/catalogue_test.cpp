/*
 * Walks the three catalogue blocks in order and checks their layout: satellites come after their
 * own planet, and the axis ratio slots 1 to 9 go to planets alone, with no slot used twice.
 */
#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Catalogue, BlocksHoldSeventyRowsAndEverySatelliteFollowsItsPlanet) {
    int rows = 0;
    for (const auto block : {InnerSystem(), JupiterSaturnSystems(), UranusNeptunePlutoSystems()}) {
        // Starts again with each block, so a satellite can't be matched to a planet of the block
        // before.
        std::string lastPlanet;
        for (const OrbitSpec& row : block) {
            ++rows;
            if (row.Sense == PlacementRule::Planet) {
                EXPECT_EQ(std::string(row.Parent), "Sun") << row.Body;
                EXPECT_NE(row.AxisRatioSlot, 0) << row.Body;
                lastPlanet = row.Body;
            } else {
                EXPECT_EQ(row.Parent, lastPlanet) << row.Body;
                EXPECT_EQ(row.AxisRatioSlot, 0) << row.Body;
            }
        }
    }
    EXPECT_EQ(rows, 70);
}

TEST(Catalogue, EachPlanetHasItsOwnAxisRatioSlot) {
    bool used[10] = {};
    for (const auto block : {InnerSystem(), JupiterSaturnSystems(), UranusNeptunePlutoSystems()}) {
        for (const OrbitSpec& row : block) {
            if (row.Sense != PlacementRule::Planet) continue;
            // ASSERT rather than EXPECT, because the slot indexes used[] next; entry 0 stays
            // unused.
            ASSERT_GE(row.AxisRatioSlot, 1);
            ASSERT_LE(row.AxisRatioSlot, 9);
            EXPECT_FALSE(used[row.AxisRatioSlot]) << row.Body;
            used[row.AxisRatioSlot] = true;
        }
    }
}

}  // namespace
