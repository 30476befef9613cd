/*
 * Draws the belt as two passes over one table of slots: each iteration advances a phase counted in
 * days, and each slot turns that phase into a disc's place on its circle. The canvas's brush
 * carries over from disc to disc, so the order of slots, iterations and passes decides the colours
 * as well as what overlaps what.
 */
#include "model/asteroid_belt.h"

#include <algorithm>
#include <iterator>

#include "model/placement.h"
#include "model/wrap.h"

namespace {

constexpr std::nullopt_t kInherit = std::nullopt;

// clang-format off
constexpr BeltSlot kSlots[] = {
    // R  rate (rad/day) as stored                period 365.26 x f  colour  s  phase
    {120, ParseExtended("0.013232271442427915367"),  /* 1.3 */ kInherit,  3, false},  // brush set by the pass
    {114, ParseExtended("0.019113280972395877752"),  /* 0.9 */ clPurple,  2, false},
    {117, ParseExtended("0.014334960729296908314"),  /* 1.2 */ clMaroon,  2, false},
    {127, ParseExtended("0.01563813897741480907"),   /* 1.1 */ clGray,    3, false},
    {123, ParseExtended("0.024574218393080414254"),  /* 0.7 */ clNavy,    2, false},
    {125, ParseExtended("0.021502441093945362472"),  /* 0.8 */ clPurple,  3, false},
    {119, ParseExtended("0.028669921458593816628"),  /* 0.6 */ clBlue,    2, false},
    {120, ParseExtended("0.057339842917187633257"),  /* 0.3 */ kInherit,  3, true},   // keeps slot 7's clBlue
    {129, ParseExtended("0.024574218393080414254"),  /* 0.7 */ clPurple,  2, true},
    {127, ParseExtended("0.01563813897741480907"),   /* 1.1 */ clMaroon,  2, true},
    {114, ParseExtended("0.019113280972395877752"),  /* 0.9 */ clGray,    3, true},
    {123, ParseExtended("0.006371093657465292584"),  /* 2.7 */ clNavy,    2, true},
    {125, ParseExtended("0.009556640486197938876"),  /* 1.8 */ clPurple,  3, true},
    {129, ParseExtended("0.010751220546972681236"),  /* 1.6 */ clBlue,    2, true},
};
// clang-format on
static_assert(std::all_of(std::begin(kSlots), std::end(kSlots), [](const BeltSlot& slot) {
    // Checked at compile time, so a radius and rate that FitsPlacement rejects cannot enter the
    // table.
    return FitsPlacement(slot.OrbitRadius, slot.Rate);
}));

// The two passes differ only in these values.
struct BeltPass {
    std::int32_t StartOffset;  // BeltPhase starts at DayCount plus this
    int Iterations;
    std::int32_t IterationStep;            // added before slot 1
    // Slot 14 leaves clBlue behind, so a pass whose slot 1 has another colour must set it anew
    // each time.
    std::optional<TColor> IterationBrush;  // set before slot 1 of every iteration
    std::optional<TColor> PassBrush;       // set once before the pass
};

constexpr BeltPass kFirstPass{0, kFirstPassIterations, 40, clOlive, kInherit};
// Slot 1 is clBlue in every iteration here: the first takes it from PassBrush, the later ones from
// slot 14 before them.
constexpr BeltPass kSecondPass{10, kSecondPassIterations, 50, kInherit, clBlue};

void DrawPass(TCanvas& canvas, std::int32_t centreX, std::int32_t centreY, std::int32_t dayCount,
              const BeltPass& pass, std::int32_t midStep) {
    if (pass.PassBrush) canvas.Brush.Color = *pass.PassBrush;
    std::int32_t beltPhase = WrapAdd(dayCount, pass.StartOffset);
    for (int beltRound = 1; beltRound <= pass.Iterations; ++beltRound) {
        if (pass.IterationBrush) canvas.Brush.Color = *pass.IterationBrush;
        // Stepped before drawing, so the starting phase itself is not drawn: for day 100 the first
        // pass runs at 140, 180 and so on to 580, the second at 160, 210 and so on to 610.
        beltPhase = WrapAdd(beltPhase, pass.IterationStep);
        for (const BeltSlot& slot : kSlots) {
            if (slot.Colour) canvas.Brush.Color = *slot.Colour;
            // The mid step shifts only this slot's phase and is not carried on: with 140 and a
            // step of 10, slots 8 to 14 use 150, yet the next iteration starts from 180.
            const std::int32_t phase = slot.Mid ? WrapAdd(beltPhase, midStep) : beltPhase;
            const Offsets o = CircleOffsets(slot.OrbitRadius, slot.Rate, phase);
            // Y is subtracted, so a positive offset gives a smaller canvas coordinate than the
            // centre's.
            DrawDisc(canvas, WrapAdd(centreX, o.X), WrapSub(centreY, o.Y), slot.DiscRadius);
        }
    }
}

}  // namespace

std::span<const BeltSlot> BeltSlots() {
    return kSlots;
}

void DrawBelt(TCanvas& canvas, std::int32_t centreX, std::int32_t centreY, std::int32_t dayCount,
              std::int32_t secondPassMidStep) {
    constexpr std::int32_t kFirstPassMidStep = 10;
    // Only the second pass takes the caller's mid step; the first draws the same discs for a given
    // day and centre in a tick and in a repaint.
    DrawPass(canvas, centreX, centreY, dayCount, kFirstPass, kFirstPassMidStep);
    DrawPass(canvas, centreX, centreY, dayCount, kSecondPass, secondPassMidStep);
}
