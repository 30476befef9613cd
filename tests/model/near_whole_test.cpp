/*
 * Draws the whole tick frame of a given day on a recording canvas and compares one disc's box with
 * the one the x87 unit gave. Each case names its disc in words; ShapeIndex turns the words into a
 * place in the list of drawn shapes, so the cases depend on the drawing order that scene_index.h
 * describes. The days are extreme because such near misses are rare, and a product just under a
 * whole number truncates to one pixel less than the number itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>

#include "canvas/recording_canvas.h"
#include "case_name.h"
#include "render/frames.h"
#include "scene_index.h"

namespace {

// Discs whose cosine or sine product lands within one unit in its last place of a whole number,
// or on one, where a last-bit difference of the sine or cosine moves the pixel: found by scanning
// 102 million discs with `orrery-x87-check --near-integers` against the x87 unit, which put each
// disc in the box below. They hold on every CPU.
struct Case {
    // The text is parsed, not just printed: a belt disc must keep exactly this wording, with pass,
    // iteration and slot counted from 1, and a body must be spelled as in the catalogue.
    const char* disc;  // a catalogue body, or "belt pass P iteration I slot S"
    // May be negative and close to the ends of the int range; the lowest in the tables,
    // -2147483613, is 35 above the smallest int.
    int day;
    // X1, Y1, X2, Y2 in pixels. Jupiter's {490, 332, 530, 372} is a disc 40 pixels wide centred on
    // (510, 352).
    std::array<int, 4> box;
};
// This text also becomes the test's name, by way of PrintToString and CaseName. Test names in a
// suite must differ, so disc and day both go in: "Jupiter satellite 3" stands in both tables with
// different days.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.disc << " day " << c.day;
}

// Turns a case's disc text into its index among the drawn shapes, or -1 for a body the catalogue
// doesn't have. "belt pass 2 iteration 10 slot 4" gives 72 + 12 * 14 + 9 * 14 + 3 = 369.
int ShapeIndex(const std::string& disc) {
    int pass = 0;
    int iteration = 0;
    int slot = 0;
    // sscanf returns how many numbers it read. Only a full belt description gives 3; "Jupiter
    // satellite 3" already fails at the first letter, gives 0 and is looked up as a body.
    if (std::sscanf(disc.c_str(), "belt pass %d iteration %d slot %d", &pass, &iteration, &slot) ==
        3) {
        return BeltShapeIndex(pass, iteration, slot);
    }
    return ShapeIndexOf(disc);
}

class NearWholeNumbers : public testing::TestWithParam<Case> {};

TEST_P(NearWholeNumbers, DiscLandsInTheUnitsBox) {
    const Case& c = GetParam();
    RecordingCanvas canvas;
    // The full frame is needed even for one disc, because the index counts every shape drawn
    // before it.
    DrawTickFrameOfDay(canvas, kStoredPaintBoxSide, kStoredPaintBoxSide, c.day);
    const int index = ShapeIndex(c.disc);
    // Stops here with the disc's name when a body isn't found; -1 passed on to at() would turn
    // into a huge unsigned index and throw without saying which disc was meant.
    ASSERT_GE(index, 0) << c.disc;
    const RecordingCanvas::Shape& got = canvas.Shapes().at(index);
    // All four edges must match exactly. A tolerance of even one pixel would hide the very
    // difference these cases were chosen to show.
    EXPECT_EQ((std::array{got.X1, got.Y1, got.X2, got.Y2}), c.box);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WithinOneUnit, NearWholeNumbers, testing::Values(
    Case{"belt pass 1 iteration 4 slot 11", -351581183, {462, 349, 468, 355}},
    Case{"belt pass 1 iteration 12 slot 14", 398005069, {350, 222, 354, 226}},
    Case{"belt pass 1 iteration 11 slot 2", -454475195, {463, 350, 467, 354}},
    Case{"belt pass 1 iteration 5 slot 3", 1504560529, {466, 350, 470, 354}},
    Case{"belt pass 1 iteration 11 slot 5", -454475195, {472, 350, 476, 354}},
    Case{"belt pass 1 iteration 9 slot 6", 198536713, {225, 349, 231, 355}},
    Case{"belt pass 1 iteration 11 slot 7", -454475195, {468, 350, 472, 354}},
    Case{"belt pass 1 iteration 1 slot 8", 1188208993, {468, 349, 474, 355}},
    Case{"belt pass 1 iteration 8 slot 9", -537060371, {478, 350, 482, 354}},
    Case{"belt pass 2 iteration 10 slot 1", -605656379, {468, 349, 474, 355}},
    Case{"belt pass 2 iteration 10 slot 14", -2147455380, {350, 478, 354, 482}},
    Case{"belt pass 2 iteration 2 slot 3", 1538858533, {466, 350, 470, 354}},
    Case{"belt pass 2 iteration 10 slot 4", 514888249, {475, 349, 481, 355}},
    Case{"belt pass 2 iteration 6 slot 5", 1587145705, {472, 350, 476, 354}},
    Case{"belt pass 2 iteration 7 slot 6", 198536713, {225, 349, 231, 355}},
    Case{"belt pass 2 iteration 2 slot 7", -702230723, {468, 350, 472, 354}},
    Case{"belt pass 2 iteration 8 slot 8", -262001423, {468, 349, 474, 355}},
    Case{"belt pass 2 iteration 5 slot 9", -578352959, {478, 350, 482, 354}},
    Case{"Earth", 1456273357, {416, 344, 432, 360}},
    Case{"Jupiter satellite 1", -2147479807, {253, 211, 259, 217}},
    Case{"Jupiter satellite 10", -2147481075, {527, 314, 531, 318}},
    Case{"Jupiter satellite 11", 28212457, {244, 439, 248, 443}},
    Case{"Jupiter satellite 12", -2147481079, {528, 315, 532, 319}},
    Case{"Jupiter satellite 13", -2147481070, {528, 312, 534, 318}},
    Case{"Jupiter satellite 14", -2147481078, {528, 314, 534, 320}},
    Case{"Jupiter satellite 15", -2147481082, {529, 315, 535, 321}},
    Case{"Jupiter satellite 16", -2147481069, {528, 312, 534, 318}},
    Case{"Jupiter satellite 2", -2147479815, {254, 210, 260, 216}},
    Case{"Jupiter satellite 3", -2147479817, {255, 210, 261, 216}},
    Case{"Jupiter satellite 4", -2147479819, {255, 210, 261, 216}},
    Case{"Jupiter satellite 5", -2147479810, {253, 212, 257, 216}},
    Case{"Jupiter satellite 6", -2147479818, {255, 211, 259, 215}},
    Case{"Jupiter satellite 7", -2147479822, {256, 210, 260, 214}},
    Case{"Jupiter satellite 8", -2147479809, {253, 212, 257, 216}},
    Case{"Jupiter satellite 9", -2147481067, {527, 313, 531, 317}},
    Case{"Mars satellite 1", -2147465248, {357, 252, 361, 256}},
    Case{"Moon", -2147436009, {278, 390, 284, 396}},
    Case{"Neptune satellite 1", -2147481067, {507, 75, 511, 79}},
    Case{"Neptune satellite 2", -2147469118, {119, 128, 123, 132}},
    Case{"Neptune satellite 3", -30137099, {275, 46, 279, 50}},
    Case{"Neptune satellite 4", -2147467019, {91, 197, 97, 203}},
    Case{"Neptune satellite 5", -41978807, {28, 414, 32, 418}},
    Case{"Neptune satellite 6", -2147475488, {318, 60, 322, 64}},
    Case{"Neptune satellite 7", -2147483287, {535, 116, 539, 120}},
    Case{"Neptune satellite 8", -2147483613, {543, 122, 549, 128}},
    Case{"Pluto satellite 1", -2147481063, {164, 78, 168, 82}},
    Case{"Saturn satellite 1", -2147479807, {114, 311, 118, 315}},
    Case{"Saturn satellite 10", -2147466567, {309, 559, 313, 563}}),
    [](const auto& info) { return CaseName(testing::PrintToString(info.param)); });

// A sine or cosine that rounds to exactly 1 or -1, its product to the whole radius.
INSTANTIATE_TEST_SUITE_P(OnAWholeNumber, NearWholeNumbers, testing::Values(
    Case{"belt pass 1 iteration 2 slot 1", 1923806077, {469, 349, 475, 355}},
    Case{"belt pass 1 iteration 8 slot 3", -35229647, {467, 350, 471, 354}},
    Case{"belt pass 1 iteration 1 slot 8", 67664365, {469, 349, 475, 355}},
    Case{"belt pass 2 iteration 7 slot 14", 17888, {350, 221, 354, 225}},
    Case{"belt pass 2 iteration 8 slot 6", -69527651, {224, 349, 230, 355}},
    Case{"Jupiter", 335728729, {490, 332, 530, 372}},
    Case{"Jupiter satellite 13", -2147479495, {194, 258, 200, 264}},
    Case{"Jupiter satellite 3", 724969, {233, 223, 239, 229}},
    Case{"Jupiter satellite 8", 15, {484, 347, 488, 351}},
    Case{"Neptune satellite 1", -2147479492, {429, 56, 433, 60}},
    Case{"Neptune satellite 6", 724969, {628, 264, 632, 268}},
    Case{"Saturn satellite 10", 18, {544, 348, 548, 352}},
    Case{"Saturn satellite 15", -2147472208, {422, 152, 428, 158}},
    Case{"Saturn satellite 4", 1645309, {551, 477, 555, 481}},
    Case{"Saturn satellite 9", 11, {594, 349, 598, 353}},
    Case{"Uranus satellite 13", -2147481357, {288, 616, 292, 620}}),
    [](const auto& info) { return CaseName(testing::PrintToString(info.param)); });
// clang-format on

}  // namespace
