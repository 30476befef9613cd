/*
 * Supplies the outermost planets and their satellites as constant rows, to be drawn from first to
 * last. A planet row depends on state kept elsewhere: its k picks an entry of
 * SceneState::AxisRatio, one lower as an index, which scales the vertical radius. FillAxisRatio
 * must therefore run before drawing; until then the ratios are zero and these planets stay on the
 * horizontal line through the centre. Satellites have k 0 and move on circles. Since later discs
 * paint over earlier ones, reordering rows also changes which disc shows where two overlap.
 */
#include "model/catalogue.h"
#include "model/placement.h"
#include "model/rates.h"

namespace {

using namespace catalogue_terms;

// clang-format off
constexpr OrbitSpec kRows[] = {
    // Body                 Parent     R    rate          k  shift colour                 s  sense
    {"Uranus",              "Sun",     270, kRateUranus,  7,  0, clSilver,              16, planet},
    {"Uranus satellite 1",  "Uranus",   18, kRate36Days,  0,  4, clLime,                 2, satellite},
    {"Uranus satellite 2",  "Uranus",   18, kRate36Days,  0, 12, clOlive,                2, satellite},
    {"Uranus satellite 3",  "Uranus",   18, kRate36Days,  0, 14, kLightGreen,            2, satellite},
    {"Uranus satellite 4",  "Uranus",   18, kRate36Days,  0, 16, cl3DLight,              2, satellite},
    {"Uranus satellite 5",  "Uranus",   20, kRate34Days,  0,  7, clLime,                 2, satellite},
    {"Uranus satellite 6",  "Uranus",   20, kRate34Days,  0, 15, clOlive,                2, satellite},
    {"Uranus satellite 7",  "Uranus",   20, kRate34Days,  0, 19, kLightGreen,            2, satellite},
    {"Uranus satellite 8",  "Uranus",   20, kRate34Days,  0,  6, cl3DLight,              2, satellite},
    {"Uranus satellite 9",  "Uranus",   19, kRate42Days,  0,  4, clLime,                 2, satellite},
    {"Uranus satellite 10", "Uranus",   19, kRate42Days,  0, 12, clOlive,                2, satellite},
    {"Uranus satellite 11", "Uranus",   19, kRate42Days,  0, 14, kLightGreen,            2, satellite},
    {"Uranus satellite 12", "Uranus",   19, kRate42Days,  0, 16, cl3DLight,              2, satellite},
    {"Uranus satellite 13", "Uranus",   21, kRate50Days,  0,  7, clLime,                 2, satellite},
    {"Uranus satellite 14", "Uranus",   21, kRate50Days,  0, 15, clOlive,                2, satellite},
    {"Uranus satellite 15", "Uranus",   21, kRate50Days,  0, 19, kLightGreen,            2, satellite},
    {"Uranus satellite 16", "Uranus",   21, kRate50Days,  0,  6, cl3DLight,              2, satellite},
    {"Neptune",             "Sun",     310, kRateNeptune, 8,  0, clMaroon,              14, planet},
    {"Neptune satellite 1", "Neptune",  16, kRate42Days,  0,  4, clLime,                 2, satellite},
    {"Neptune satellite 2", "Neptune",  17, kRate43Days,  0, 12, clOlive,                2, satellite},
    {"Neptune satellite 3", "Neptune",  18, kRate45Days,  0, 14, kLightGreen,            2, satellite},
    {"Neptune satellite 4", "Neptune",  19, kRate44Days,  0, 16, cl3DLight,              3, satellite},
    {"Neptune satellite 5", "Neptune",  20, kRate50Days,  0,  7, clLime,                 2, satellite},
    {"Neptune satellite 6", "Neptune",  19, kRate52Days,  0, 15, clOlive,                2, satellite},
    {"Neptune satellite 7", "Neptune",  18, kRate63Days,  0, 19, kLightGreen,            2, satellite},
    {"Neptune satellite 8", "Neptune",  17, kRate57Days,  0,  6, cl3DLight,              3, satellite},
    {"Pluto",               "Sun",     340, kRatePluto,   9,  0, clInactiveCaptionText,  4, planet},
    {"Pluto satellite 1",   "Pluto",     6, kRate42Days,  0,  0, kLightGreen,            2, satellite},
};
// clang-format on
static_assert(FitsPlacement(kRows));

}  // namespace

// Pluto's k of 9 selects index 8, the square root of 0.935991, about 0.96747. Its vertical radius
// is then 340 x 0.96747 = 328.9, so its y offset truncates to at most 328, while x reaches 340 on
// day 0. A k must stay within 0 to 9: the assertion above tests only radius and rate.
std::span<const OrbitSpec> UranusNeptunePlutoSystems() {
    // The rows are constant-initialised, so they are ready even for a call made during static
    // initialisation.
    return kRows;
}
