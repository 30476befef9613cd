#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Catalogue, BlocksHoldSeventyRowsAndEverySatelliteFollowsItsPlanet) {
    int rows = 0;
    for (const auto block : {InnerSystem(), JupiterSaturnSystems(), UranusNeptunePlutoSystems()}) {
        std::string lastPlanet;
        for (const OrbitSpec& row : block) {
            ++rows;
            if (row.Sense == OrbitSense::Planet) {
                EXPECT_EQ(std::string(row.Parent), "Sun") << row.Body;
                EXPECT_NE(row.AxisRatio, 0) << row.Body;
                lastPlanet = row.Body;
            } else {
                EXPECT_EQ(row.Parent, lastPlanet) << row.Body;
                EXPECT_EQ(row.AxisRatio, 0) << row.Body;
            }
        }
    }
    EXPECT_EQ(rows, 70);
}

TEST(Catalogue, EachPlanetHasItsOwnAxisRatioSlot) {
    bool used[10] = {};
    for (const auto block : {InnerSystem(), JupiterSaturnSystems(), UranusNeptunePlutoSystems()}) {
        for (const OrbitSpec& row : block) {
            if (row.Sense != OrbitSense::Planet) continue;
            ASSERT_GE(row.AxisRatio, 1);
            ASSERT_LE(row.AxisRatio, 9);
            EXPECT_FALSE(used[row.AxisRatio]) << row.Body;
            used[row.AxisRatio] = true;
        }
    }
}

}  // namespace
