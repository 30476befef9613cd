#pragma once

#include <cstdint>
#include <string>

/// What the scene of `day` shows, in words for a screen reader: the day, then the bodies drawn,
/// the planets in order from the Sun, counted from the catalogue.
std::string DescribeScene(std::int32_t day);

/// The words of DescribeScene before and after the day's number, which alone changes with the
/// day: a page can hold them once and follow the day.
struct SceneWords {
    std::string BeforeDay;
    std::string AfterDay;
};
SceneWords DescribeSceneAroundTheDay();
