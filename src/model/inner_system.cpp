/*
 * Holds the innermost block as a compile-time table, in which a further satellite of Earth would
 * have to stand before the Mercury row, since DrawRows places satellites around the last planet it
 * drew.
 */
#include "model/catalogue.h"
#include "model/placement.h"
#include "model/rates.h"

namespace {

using namespace catalogue_terms;

// clang-format off
constexpr OrbitSpec kRows[] = {
    // Body               Parent   R    rate            k  shift colour      s  sense
    {"Earth",            "Sun",    73, kRateEarth,      4,  0, clSkyBlue,   8, planet},
    {"Moon",             "Earth",  12, kRate27_32Days,  0,  0, cl3DLight,   3, satellite},
    {"Mercury",          "Sun",    37, kRateMercury,    2,  0, kLightGreen, 4, planet},
    {"Venus",            "Sun",    51, kRateVenus,      3,  0, clOlive,     7, planet},
    {"Mars",             "Sun",   100, kRateMars,       1,  0, clRed,       6, planet},
    {"Mars satellite 1", "Mars",    8, kRate32Days,     0,  0, clLime,      2, satellite},
    {"Mars satellite 2", "Mars",   11, kRate24_32Days,  0, 10, cl3DLight,   2, satellite},
};
// clang-format on
static_assert(FitsPlacement(kRows));

}  // namespace

std::span<const OrbitSpec> InnerSystem() {
    // The table has static storage, so the view stays valid for the whole run and owns nothing.
    return kRows;
}
