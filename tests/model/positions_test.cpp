/*
 * Draws whole frames on a recording canvas and compares the boxes of single discs with worked
 * values, for catalogue bodies and for the belt. Frame gives the shapes of the initial scene or of
 * one day's tick frame, and the index functions of scene_index.h find the disc in them. The last
 * test compares belt discs with each other instead, to tell the initial scene from a tick frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "canvas/recording_canvas.h"
#include "case_name.h"
#include "render/frames.h"
#include "scene_index.h"

namespace {

// The expected boxes hold for this side only. The Sun's box, 322 to 382 both ways, is centred on
// 352, which is 705 / 2 in whole numbers.
constexpr int kSide = 705;
// Takes the place of day -1, so the tables can't ask for the tick frame of that day.
constexpr int kInitial = -1;  // stands for the initial scene in the table below

struct Box {
    int X1, Y1, X2, Y2;
    // The defaulted comparison also gives !=, which EXPECT_NE needs further down.
    bool operator==(const Box&) const = default;
};

// GoogleTest prints a Box through this operator when a comparison fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << '(' << b.X1 << ", " << b.Y1 << ", " << b.X2 << ", " << b.Y2 << ')';
}

// The shapes of the initial scene, or of the tick frame that draws `day`.
std::vector<RecordingCanvas::Shape> Frame(int day) {
    RecordingCanvas canvas;
    if (day == kInitial) {
        // A new scene for each call, so nothing carries over from one frame to the next and the
        // tests can run in any order.
        SceneState scene;
        DrawInitialScene(canvas, scene, kSide, kSide);
    } else {
        DrawTickFrameOfDay(canvas, kSide, kSide, day);
    }
    // Returned by value, since the canvas ends with this function.
    return canvas.Shapes();
}

struct Case {
    const char* body;
    int day;
    Box want;
};
std::string When(int day) {
    return day == kInitial ? "initial scene" : "day " + std::to_string(day);
}
// Also the source of the test's name, so body and day together must be unique in the table: the
// Sun is there twice, once for the initial scene and once for day 1.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.body << ", " << When(c.day);
}

class WorkedPositions : public testing::TestWithParam<Case> {};

TEST_P(WorkedPositions, DiscLandsInItsBox) {
    const Case& c = GetParam();
    // Mars is row 4 of the inner block counting from 0, so its index is 2 + 4 = 6, after the
    // background and the Sun.
    const int index = ShapeIndexOf(c.body);
    ASSERT_GE(index, 0) << c.body;
    // A copy on purpose: the vector from Frame is a temporary that is gone after this statement,
    // and a reference into it would dangle.
    const auto s = Frame(c.day).at(index);
    // Compares the box alone, not the colour. Mercury on day 5 has {384, 341, 392, 349}, centred
    // on (388, 345), which is 36 pixels right of and 7 above the Sun's centre at (352, 352).
    EXPECT_EQ((Box{s.X1, s.Y1, s.X2, s.Y2}), c.want) << c.body << ", " << When(c.day);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Catalogue, WorkedPositions, testing::Values(
    Case{"Sun",                 kInitial, {322, 322, 382, 382}},
    Case{"Earth",               kInitial, {417, 344, 433, 360}},
    Case{"Moon",                kInitial, {410, 349, 416, 355}},
    Case{"Mercury",             kInitial, {385, 348, 393, 356}},
    Case{"Venus",               kInitial, {396, 345, 410, 359}},
    Case{"Mars",                kInitial, {446, 346, 458, 358}},
    Case{"Mars satellite 1",    kInitial, {442, 350, 446, 354}},
    Case{"Mars satellite 2",    kInitial, {459, 345, 463, 349}},
    Case{"Jupiter",             kInitial, {490, 332, 530, 372}},
    Case{"Jupiter satellite 1", kInitial, {499, 329, 505, 335}},
    Case{"Jupiter satellite 3", kInitial, {517, 368, 523, 374}},
    Case{"Saturn",              kInitial, {554, 334, 590, 370}},
    Case{"Saturn satellite 17", kInitial, {546, 349, 552, 355}},
    Case{"Uranus",              kInitial, {606, 336, 638, 368}},
    Case{"Uranus satellite 1",  kInitial, {607, 339, 611, 343}},
    Case{"Uranus satellite 2",  kInitial, {629, 335, 633, 339}},
    Case{"Neptune",             kInitial, {648, 338, 676, 366}},
    Case{"Neptune satellite 4", kInitial, {671, 335, 677, 341}},
    Case{"Pluto",               kInitial, {688, 348, 696, 356}},
    Case{"Pluto satellite 1",   kInitial, {684, 350, 688, 354}},
    Case{"Sun",                 1, {322, 322, 382, 382}},
    Case{"Earth",               1, {416, 343, 432, 359}},
    Case{"Moon",                1, {410, 346, 416, 352}},
    Case{"Mercury",             1, {384, 347, 392, 355}},
    Case{"Venus",               1, {395, 344, 409, 358}},
    Case{"Mars",                1, {445, 346, 457, 358}},
    Case{"Mars satellite 1",    1, {442, 349, 446, 353}},
    Case{"Mars satellite 2",    1, {459, 347, 463, 351}},
    Case{"Jupiter",             1, {489, 332, 529, 372}},
    Case{"Uranus",              1, {605, 336, 637, 368}},
    Case{"Neptune",             1, {647, 338, 675, 366}},
    Case{"Pluto",               1, {687, 348, 695, 356}},
    Case{"Pluto satellite 1",   1, {684, 350, 688, 354}},
    // 150 degrees: sin 18 = 9 in exact arithmetic; only the angle held as a double truncates to 8.
    Case{"Uranus satellite 3",  1, {634, 342, 638, 346}},
    Case{"Mercury",             5, {384, 341, 392, 349}},
    Case{"Saturn",            203, {552, 309, 588, 345}},
    Case{"Jupiter",           213, {482, 285, 522, 325}},
    Case{"Jupiter",          1083, {332, 175, 372, 215}},
    Case{"Uranus",           7672, {336, 67, 368, 99}},
    Case{"Neptune",         15047, {338, 29, 366, 57}},
    Case{"Pluto",           22619, {348, 20, 356, 28}}),
    [](const auto& info) { return CaseName(testing::PrintToString(info.param)); });
// clang-format on

struct BeltCase {
    int day;
    // All three count from 1, as BeltShapeIndex expects; slots go up to 14.
    int pass, iteration, slot;
    Box want;
    TColor colour;
};

TEST(BeltPositions, WorkedDiscsLandInTheirBoxesAndColours) {
    const BeltCase cases[] = {
        {kInitial, 1, 1, 1, {452, 289, 458, 295}, clOlive},
        {kInitial, 1, 1, 8, {234, 317, 240, 323}, clBlue},
        {kInitial, 1, 1, 13, {459, 292, 465, 298}, clPurple},
        {kInitial, 2, 1, 8, {272, 440, 278, 446}, clBlue},
        {1, 2, 1, 8, {308, 461, 314, 467}, clBlue},
    };
    for (const BeltCase& c : cases) {
        // Pass 2, iteration 1, slot 8 is shape 72 + 168 + 0 + 7 = 247, the 168 being the first
        // pass's 12 iterations of 14 slots.
        const auto s = Frame(c.day).at(BeltShapeIndex(c.pass, c.iteration, c.slot));
        EXPECT_EQ((Box{s.X1, s.Y1, s.X2, s.Y2}), c.want)
            << "day " << c.day << " pass " << c.pass << " iteration " << c.iteration << " slot "
            << c.slot;
        // The colour guards against a wrong index as well: a neighbouring slot's disc may lie
        // close by but be painted differently.
        EXPECT_EQ(s.color, c.colour);
    }
}

// The repaint puts the second pass's slots 8..14 five days behind a tick frame of the same day:
// then (and only then) they lie on the first pass's iterations 4 and 9.
TEST(BeltPositions, OnlyTheRepaintHasTheMidIterationCoincidences) {
    const auto repaint = Frame(kInitial);
    const auto tickOfDayZero = Frame(0);
    // In the repaint all 14 slots must coincide, on both pairs of iterations: 4 with 3, and 9 with
    // 7.
    for (int slot = 1; slot <= 14; ++slot) {
        const auto& a = repaint[BeltShapeIndex(1, 4, slot)];
        const auto& b = repaint[BeltShapeIndex(2, 3, slot)];
        EXPECT_EQ((Box{a.X1, a.Y1, a.X2, a.Y2}), (Box{b.X1, b.Y1, b.X2, b.Y2})) << "slot " << slot;
        const auto& c = repaint[BeltShapeIndex(1, 9, slot)];
        const auto& d = repaint[BeltShapeIndex(2, 7, slot)];
        EXPECT_EQ((Box{c.X1, c.Y1, c.X2, c.Y2}), (Box{d.X1, d.Y1, d.X2, d.Y2})) << "slot " << slot;
    }
    for (int day : {0, 1, 500}) {
        const auto tick = Frame(day);
        // Only the slots that the repaint shifts are checked here; the test makes no statement
        // about slots 1 to 7 of a tick frame.
        for (int slot = 8; slot <= 14; ++slot) {
            const auto& a = tick[BeltShapeIndex(1, 4, slot)];
            const auto& b = tick[BeltShapeIndex(2, 3, slot)];
            // One differing edge is enough, so a shift of a single pixel in one direction passes.
            EXPECT_NE((Box{a.X1, a.Y1, a.X2, a.Y2}), (Box{b.X1, b.Y1, b.X2, b.Y2}))
                << "day " << day << " slot " << slot;
        }
    }
    // Compares the complete shape lists, and a single differing shape satisfies it.
    EXPECT_NE(repaint, tickOfDayZero);
}

}  // namespace
