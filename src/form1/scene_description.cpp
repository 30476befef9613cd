/*
 * Composes the scene's description from the catalogue rows and the belt's slots, so its names and
 * counts follow the data. One function builds the text on both sides of the day's number, and the
 * other puts the number between them.
 */
#include "form1/scene_description.h"

#include <algorithm>
#include <vector>

#include "model/asteroid_belt.h"
#include "model/catalogue.h"

SceneWords DescribeSceneAroundTheDay() {
    std::vector<const OrbitSpec*> planets;
    int moons = 0;
    for (const auto block : CatalogueBlocks()) {
        for (const OrbitSpec& row : block) {
            // A row with any other placement rule counts as a moon.
            if (row.Sense == PlacementRule::Planet) {
                planets.push_back(&row);
            } else {
                ++moons;
            }
        }
    }
    std::sort(planets.begin(), planets.end(), [](const OrbitSpec* a, const OrbitSpec* b) {
        return a->OrbitRadius < b->OrbitRadius;
    });
    std::string names;
    for (std::size_t i = 0; i < planets.size(); ++i) {
        // The last name is joined with "and", the earlier ones with commas: three names give "a, b
        // and c", two give "a and b".
        if (i > 0) names += i + 1 == planets.size() ? " and " : ", ";
        names += planets[i]->Body;
    }
    // Each slot counts once for every iteration of both passes.
    const std::size_t asteroids =
        BeltSlots().size() * (kFirstPassIterations + kSecondPassIterations);
    return {"Day ", ": the Sun, the planets " + names + " with " + std::to_string(moons) +
                        " moons, and an asteroid belt of " + std::to_string(asteroids) +
                        " bodies."};
}

std::string DescribeScene(std::int32_t day) {
    const SceneWords words = DescribeSceneAroundTheDay();
    return words.BeforeDay + std::to_string(day) + words.AfterDay;
}
