/*
 * Holds the scene's description to one exact text, whole and split around the day, then checks
 * that the paint box builds its own from the scene's current DayCount.
 */
#include "form1/scene_description.h"

#include <gtest/gtest.h>

#include <climits>

#include "fake_platform.h"
#include "form1/form1.h"

namespace {

const std::string kBodies =
    ": the Sun, the planets Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, Neptune and "
    "Pluto with 61 moons, and an asteroid belt of 308 bodies.";

}  // namespace

TEST(SceneDescription, NamesTheDayAndThePlanetsInOrderFromTheSun) {
    EXPECT_EQ(DescribeScene(0), "Day 0" + kBodies);
    EXPECT_EQ(DescribeScene(INT32_MIN), "Day -2147483648" + kBodies);
}

TEST(SceneDescription, ItsWordsAroundTheDayMakeItUp) {
    const SceneWords words = DescribeSceneAroundTheDay();
    // A negative day shows that the sign belongs to the number, not to the words before it.
    EXPECT_EQ(words.BeforeDay + "-17" + words.AfterDay, DescribeScene(-17));
}

// Asked when an assistive technology reads the paint box: the day the scene stands at now.
TEST(SceneDescription, ThePaintBoxDescribesTheDayOfItsScene) {
    FakePlatform platform;
    TForm1 form(platform);
    form.Scene.DayCount = 365;
    EXPECT_EQ(form.P1->Describe(), "Day 365" + kBodies);
}
