#include "model/scene_state.h"

#include <cmath>

namespace {

// 1 - e^2 of each planet's orbit, slots 1..9: Mars, Mercury, Venus, Earth, Jupiter, Saturn,
// Uranus, Neptune, Pluto.
constexpr std::array<long double, 9> kOneMinusESquared = {
    0.991351L, 0.957564L, 0.999951L, 0.999711L, 0.997696L,
    0.997084L, 0.997884L, 0.999936L, 0.935991L,
};

}  // namespace

void SceneState::FillAxisRatio() {
    for (std::size_t slot = 0; slot < AxisRatio.size(); ++slot) {
        AxisRatio[slot] = static_cast<double>(std::sqrt(kOneMinusESquared[slot]));
    }
}
