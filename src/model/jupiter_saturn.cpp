/*
 * Tabulates two planets with their satellites as one run of constant rows for DrawRows. That
 * function starts each call with a zero planet offset and replaces it at each planet row, so the
 * table must open with Jupiter, and Saturn must stand between the two groups of satellites; the
 * Parent text is not read there. Satellites that share a radius and a rate are kept apart by their
 * shift alone: 4 and 12 days at a 21-day period leave 8/21 of a turn, about 137 degrees.
 * FitsPlacement stops the build on a radius or rate out of range, but does not check row order.
 */
#include "model/catalogue.h"
#include "model/placement.h"
#include "model/rates.h"

namespace {

using namespace catalogue_terms;

// clang-format off
constexpr OrbitSpec kRows[] = {
    // Body                  Parent     R    rate          k  shift colour      s  sense
    {"Jupiter",              "Sun",     158, kRateJupiter, 5,  0, clTeal,      20, planet},
    {"Jupiter satellite 1",  "Jupiter",  22, kRate21Days,  0,  4, clLime,       3, satellite},
    {"Jupiter satellite 2",  "Jupiter",  22, kRate21Days,  0, 12, clOlive,      3, satellite},
    {"Jupiter satellite 3",  "Jupiter",  22, kRate21Days,  0, 14, kLightGreen,  3, satellite},
    {"Jupiter satellite 4",  "Jupiter",  22, kRate21Days,  0, 16, cl3DLight,    3, satellite},
    {"Jupiter satellite 5",  "Jupiter",  23, kRate21Days,  0,  7, clLime,       2, satellite},
    {"Jupiter satellite 6",  "Jupiter",  23, kRate21Days,  0, 15, clOlive,      2, satellite},
    {"Jupiter satellite 7",  "Jupiter",  23, kRate21Days,  0, 19, kLightGreen,  2, satellite},
    {"Jupiter satellite 8",  "Jupiter",  23, kRate21Days,  0,  6, cl3DLight,    2, satellite},
    {"Jupiter satellite 9",  "Jupiter",  25, kRate42Days,  0,  4, clLime,       2, satellite},
    {"Jupiter satellite 10", "Jupiter",  25, kRate42Days,  0, 12, clOlive,      2, satellite},
    {"Jupiter satellite 11", "Jupiter",  25, kRate42Days,  0, 14, kLightGreen,  2, satellite},
    {"Jupiter satellite 12", "Jupiter",  25, kRate42Days,  0, 16, cl3DLight,    2, satellite},
    {"Jupiter satellite 13", "Jupiter",  27, kRate42Days,  0,  7, clLime,       3, satellite},
    {"Jupiter satellite 14", "Jupiter",  27, kRate42Days,  0, 15, clOlive,      3, satellite},
    {"Jupiter satellite 15", "Jupiter",  27, kRate42Days,  0, 19, kLightGreen,  3, satellite},
    {"Jupiter satellite 16", "Jupiter",  27, kRate42Days,  0,  6, cl3DLight,    3, satellite},
    {"Saturn",               "Sun",     220, kRateSaturn,  6,  0, clCream,     18, planet},
    {"Saturn satellite 1",   "Saturn",   21, kRate21Days,  0,  4, clLime,       2, satellite},
    {"Saturn satellite 2",   "Saturn",   21, kRate21Days,  0, 12, clOlive,      2, satellite},
    {"Saturn satellite 3",   "Saturn",   22, kRate22Days,  0, 14, kLightGreen,  2, satellite},
    {"Saturn satellite 4",   "Saturn",   22, kRate22Days,  0, 16, cl3DLight,    2, satellite},
    {"Saturn satellite 5",   "Saturn",   23, kRate42Days,  0,  7, clLime,       2, satellite},
    {"Saturn satellite 6",   "Saturn",   23, kRate42Days,  0, 15, clOlive,      2, satellite},
    {"Saturn satellite 7",   "Saturn",   24, kRate44Days,  0, 19, kLightGreen,  3, satellite},
    {"Saturn satellite 8",   "Saturn",   24, kRate44Days,  0,  6, cl3DLight,    3, satellite},
    {"Saturn satellite 9",   "Saturn",   25, kRate30Days,  0,  4, clLime,       2, satellite},
    {"Saturn satellite 10",  "Saturn",   25, kRate30Days,  0, 12, clOlive,      2, satellite},
    {"Saturn satellite 11",  "Saturn",   26, kRate32Days,  0, 14, kLightGreen,  2, satellite},
    {"Saturn satellite 12",  "Saturn",   26, kRate32Days,  0, 16, cl3DLight,    2, satellite},
    {"Saturn satellite 13",  "Saturn",   27, kRate43Days,  0,  7, clLime,       2, satellite},
    {"Saturn satellite 14",  "Saturn",   27, kRate43Days,  0, 15, clOlive,      2, satellite},
    {"Saturn satellite 15",  "Saturn",   23, kRate27Days,  0, 19, kLightGreen,  3, satellite},
    {"Saturn satellite 16",  "Saturn",   23, kRate27Days,  0,  6, cl3DLight,    3, satellite},
    {"Saturn satellite 17",  "Saturn",   23, kRate27Days,  0,  0, kLightGreen,  3, satellite},
};
// clang-format on
static_assert(FitsPlacement(kRows));

}  // namespace

// On day 0 Jupiter's angle is 0 and its offsets are (158, 0). Satellite 1 is taken at day 4, about
// 68.6 degrees, which gives 22 x 0.365 = 8.04 and 22 x 0.931 = 20.48, truncated to (8, 20). Both
// are subtracted, so its disc is centred at CentreX + 150, CentreY - 20.
std::span<const OrbitSpec> JupiterSaturnSystems() {
    // The span takes its length from the array, so a row added to the table needs no count updated
    // here.
    return kRows;
}
