#include "model/scene_state.h"

#include <algorithm>
#include <iterator>

#include "model/extended.h"
#include "model/placement.h"

namespace {

// 1 - e^2 of each planet's orbit, slots 1..9: Mars, Mercury, Venus, Earth, Jupiter, Saturn,
// Uranus, Neptune, Pluto; extended-precision constants.
constexpr Extended kOneMinusESquared[] = {
    ParseExtended("0.991351"), ParseExtended("0.957564"), ParseExtended("0.999951"),
    ParseExtended("0.999711"), ParseExtended("0.997696"), ParseExtended("0.997084"),
    ParseExtended("0.997884"), ParseExtended("0.999936"), ParseExtended("0.935991"),
};

// An orbit's axis ratio: the square root at extended precision, rounded to a double when stored.
constexpr double AxisRatioOf(const Extended& oneMinusESquared) {
    return ToDouble(SquareRoot(oneMinusESquared));
}

// Every ratio fits what the placement takes for granted (placement.h).
static_assert(std::all_of(std::begin(kOneMinusESquared), std::end(kOneMinusESquared),
                          [](const Extended& c) { return FitsPlacement(AxisRatioOf(c)); }));

}  // namespace

void SceneState::FillAxisRatio() {
    for (std::size_t slot = 0; slot < AxisRatio.size(); ++slot) {
        AxisRatio[slot] = AxisRatioOf(kOneMinusESquared[slot]);
    }
}
