#include "model/sure_trunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/asteroid_belt.h"
#include "model/catalogue.h"
#include "model/placement.h"
#include "model/scene_state.h"

namespace {

constexpr std::int64_t kOne = std::int64_t{1} << 62;  // 1 in units of 2^-62

// What the x87 makes of the sine or cosine `units` x 2^-62 (a 64-bit value) times the radius.
std::int32_t X87Trunc(std::int64_t units, const Extended& radius) {
    const bool negative = units < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    return Trunc(Multiply(RoundToExtended(magnitude, -62, negative), radius));
}

// The x87's truncations at the two ends of what a quick value allows, s within kQuickError of it
// and no sine beyond 1: every s between truncates between them, rounding and truncation being
// monotone.
struct Ends {
    std::int32_t TowardZero;
    std::int32_t AwayFromZero;
};
Ends X87Ends(std::int64_t quick, const Extended& radius) {
    const std::int64_t near = quick < 0 ? quick + kQuickError : quick - kQuickError;
    const std::int64_t far =
        quick < 0 ? std::max(quick - kQuickError, -kOne) : std::min(quick + kQuickError, kOne);
    return {X87Trunc(near, radius), X87Trunc(far, radius)};
}

// The quick value whose product with the whole radius r is n + f units exactly, if there is one.
std::optional<std::int64_t> QuickWithProduct(int r, std::int64_t n, std::int64_t f) {
    const Int128 product = Int128{n} * kOne + f;
    if (product % r != 0) return std::nullopt;
    return static_cast<std::int64_t>(product / r);
}

// Failures, counted, the first few kept: a wrong margin fails thousands of cases at once.
class Failures {
public:
    void Add(const std::string& what) {
        if (count_++ < 8) kept_ += what + "\n";
    }
    int Count() const { return count_; }
    const std::string& Kept() const { return kept_; }

private:
    int count_ = 0;
    std::string kept_;
};

std::string Describe(int r, std::int64_t n, std::int64_t f, std::int64_t quick) {
    std::ostringstream out;
    out << "radius " << r << ", product " << (quick < 0 ? "-" : "") << n << " + " << f
        << " units, quick " << quick;
    return out.str();
}

// For every whole radius below the limit, products placed exactly at each margin's edge and one
// unit inside it, both signs. At the edge SureTrunc must be sure and agree with both ends; one
// unit inside, some s within the quick error must truncate otherwise, so that a margin one unit
// smaller (sure there) would give a wrong offset. The lower margin is the least one for products
// below 5 (above, the x87's rounding reaches the whole number first); the upper one for products
// in the radius's top binade, where the x87's half unit in the last place is the one the margin
// allows for.
TEST(SureTrunc, EachMarginIsTheLeastThatHolds) {
    Failures failures;
    int lowerEdges = 0;
    int upperEdges = 0;
    const auto check = [&](int r, std::int64_t n, std::int64_t f, bool inside, bool lower) {
        const std::optional<std::int64_t> found = QuickWithProduct(r, n, f);
        if (!found) return;
        (lower ? lowerEdges : upperEdges) += 1;
        const Extended radius = ToExtended(r);
        const QuickRadius quickRadius = QuickRadiusOf(radius);
        for (const std::int64_t sign : {1, -1}) {
            const std::int64_t quick = sign * *found;
            const SureTruncation got = SureTrunc(quick, quickRadius);
            const Ends ends = X87Ends(quick, radius);
            const auto whole = static_cast<std::int32_t>(sign * n);
            const std::string where = Describe(r, n, f, quick);
            if (!inside) {
                if (!got.Sure || got.Value != whole || ends.TowardZero != whole ||
                    ends.AwayFromZero != whole) {
                    failures.Add(where + ": at the margin's edge, sure " +
                                 std::to_string(got.Sure) + " of " + std::to_string(got.Value) +
                                 ", the x87's ends " + std::to_string(ends.TowardZero) + " and " +
                                 std::to_string(ends.AwayFromZero));
                }
                continue;
            }
            const std::int32_t want = lower ? whole - static_cast<std::int32_t>(sign)
                                            : whole + static_cast<std::int32_t>(sign);
            const std::int32_t end = lower ? ends.TowardZero : ends.AwayFromZero;
            if (got.Sure || end != want) {
                failures.Add(where + ": one unit inside the margin, sure " +
                             std::to_string(got.Sure) + ", the x87's end " + std::to_string(end) +
                             " where the margin is needed for " + std::to_string(want));
            }
        }
    };
    for (int r = 1; r < kOrbitRadiusLimit; ++r) {
        const QuickRadius margins = QuickRadiusOf(ToExtended(r));
        for (std::int64_t n = 1; n <= std::min(r - 1, 4); ++n) {
            check(r, n, margins.Below, false, true);
            check(r, n, margins.Below - 1, true, true);
        }
        const int width = std::bit_width(static_cast<unsigned>(r));
        if (width < 3) continue;
        for (std::int64_t n = std::int64_t{1} << (width - 1); n < r; ++n) {
            check(r, n, kOne - margins.Above - 1, false, false);
            check(r, n, kOne - margins.Above, true, false);
        }
    }
    EXPECT_EQ(failures.Count(), 0) << failures.Kept();
    // Not a vacuous pass: edges of both kinds were reached exactly, for many radii (58 and 1,177).
    EXPECT_GT(lowerEdges, 40);
    EXPECT_GT(upperEdges, 1000);
}

// The margins where the radius is not whole: every radius below the limit times each axis ratio,
// as the planets' y offsets take them (whose units of 2^-53 are not whole, so E x R is not a
// whole number of units and its rounding up counts). Products placed exactly at each margin's edge
// and one unit inside it, both signs: at the edge SureTrunc must be sure and agree with both ends;
// one unit inside, wherever some s within the quick error truncates otherwise, it must not be
// sure. The catalogue's own k x R seldom give a product exactly there, so the axis ratios are
// tried with every radius the placement accepts.
TEST(SureTrunc, MarginsHoldWhereTheRadiusTimesAnAxisRatioIsNotWhole) {
    SceneState scene;
    scene.FillAxisRatio();
    Failures failures;
    int edges = 0;
    int neededBelow = 0;
    int neededAbove = 0;
    const auto check = [&](const Extended& radius, std::int64_t n, std::int64_t f, bool inside,
                           bool lower) {
        const QuickRadius quickRadius = QuickRadiusOf(radius);
        // The quick value whose product has exactly n + f units, if there is one.
        const Int128 target = Int128{n} * kOne + f;
        const Int128 quick = ((target << 53) + quickRadius.Fixed - 1) / quickRadius.Fixed;
        if (quick > kOne || ((quick * quickRadius.Fixed) >> 53) != target) return;
        ++edges;
        for (const std::int64_t sign : {1, -1}) {
            const auto q = static_cast<std::int64_t>(sign * quick);
            const SureTruncation got = SureTrunc(q, quickRadius);
            const Ends ends = X87Ends(q, radius);
            const auto whole = static_cast<std::int32_t>(sign * n);
            std::ostringstream where;
            where << "radius " << ToDouble(radius) << ", product " << (sign < 0 ? "-" : "") << n
                  << " + " << f << " units, quick " << q
                  << (inside ? ", one unit inside the " : ", at the edge of the ")
                  << (lower ? "lower" : "upper") << " margin: sure " << got.Sure << " of "
                  << got.Value << ", the x87's ends " << ends.TowardZero << " and "
                  << ends.AwayFromZero;
            if (!inside) {
                if (!got.Sure || got.Value != whole || ends.TowardZero != whole ||
                    ends.AwayFromZero != whole) {
                    failures.Add(where.str());
                }
                continue;
            }
            if (ends.TowardZero == whole && ends.AwayFromZero == whole) continue;
            (lower ? neededBelow : neededAbove) += 1;
            if (got.Sure) failures.Add(where.str());
        }
    };
    for (const double k : scene.AxisRatio) {
        for (int r = 1; r < kOrbitRadiusLimit; ++r) {
            const Extended radius = Multiply(ToExtended(k), ToExtended(r));
            const QuickRadius margins = QuickRadiusOf(radius);
            const std::int64_t wholes = margins.Fixed >> 53;
            for (std::int64_t n = 1; n <= std::min<std::int64_t>(wholes, 4); ++n) {
                check(radius, n, margins.Below, false, true);
                check(radius, n, margins.Below - 1, true, true);
            }
            const int width = std::bit_width(static_cast<std::uint64_t>(wholes));
            if (width < 3) continue;
            for (std::int64_t n = std::int64_t{1} << (width - 1); n <= wholes; ++n) {
                check(radius, n, kOne - margins.Above - 1, false, false);
                check(radius, n, kOne - margins.Above, true, false);
            }
        }
    }
    EXPECT_EQ(failures.Count(), 0) << failures.Kept();
    // Not a vacuous pass: many products fell exactly on an edge (5,939), and one unit inside
    // either margin some x87 product truncated otherwise (128 and 3,164 times).
    EXPECT_GT(edges, 1000);
    EXPECT_GT(neededBelow, 10);
    EXPECT_GT(neededAbove, 100);
}

// Every radius that the frames make a QuickRadius of, the planets' R and k x R, the satellites'
// and the belt's r: the lower margin covers the quick error times the radius, exactly (s R >=
// P - E R is n or more only where f >= E R), and the upper one covers that and the half unit in
// the last place of the x87's products up to the radius, at least one unit.
TEST(SureTrunc, MarginsCoverTheQuickErrorTimesEveryRadiusOfTheFrames) {
    SceneState scene;
    scene.FillAxisRatio();
    std::vector<Extended> radii;
    for (const auto block : CatalogueBlocks()) {
        for (const OrbitSpec& row : block) {
            radii.push_back(ToExtended(row.OrbitRadius));
            if (row.AxisRatioSlot != 0) {
                radii.push_back(Multiply(ToExtended(scene.AxisRatio[row.AxisRatioSlot - 1]),
                                         ToExtended(row.OrbitRadius)));
            }
        }
    }
    for (const BeltSlot& slot : BeltSlots()) radii.push_back(ToExtended(slot.OrbitRadius));
    int notWhole = 0;
    for (const Extended& radius : radii) {
        const QuickRadius margins = QuickRadiusOf(radius);
        // E x R in units of 2^-62, times 2^53: exact.
        const UInt128 error = UInt128{static_cast<std::uint64_t>(kQuickError)} *
                              static_cast<std::uint64_t>(margins.Fixed);
        notWhole += error % (UInt128{1} << 53) != 0 ? 1 : 0;
        // The radius's unit in the last place is 2^Exponent, so half of it is 2^(Exponent + 61)
        // units of 2^-62.
        const int halfExponent = radius.Exponent + 61;
        const std::int64_t half = halfExponent > 0 ? std::int64_t{1} << halfExponent : 1;
        EXPECT_GE(UInt128{static_cast<std::uint64_t>(margins.Below)} << 53, error)
            << "radius " << ToDouble(radius) << ": lower margin " << margins.Below;
        EXPECT_GE(UInt128{static_cast<std::uint64_t>(margins.Above - half)} << 53, error)
            << "radius " << ToDouble(radius) << ": upper margin " << margins.Above;
    }
    // The nine k x R, where E x R is not a whole number of units and its rounding counts.
    EXPECT_EQ(notWhole, 9);
}

// Wherever SureTrunc is sure, every s within the quick error truncates to its value: products
// near whole numbers, both signs, for every radius of the catalogue and every k x R of a planet
// (whose units of 2^-53 are not whole).
TEST(SureTrunc, IsSureOnlyWhereEveryX87ProductTruncatesAlike) {
    std::vector<Extended> radii;
    SceneState scene;
    scene.FillAxisRatio();
    for (const auto block : CatalogueBlocks()) {
        for (const OrbitSpec& row : block) {
            const Extended r = ToExtended(row.OrbitRadius);
            radii.push_back(r);
            if (row.AxisRatioSlot != 0) {
                radii.push_back(Multiply(ToExtended(scene.AxisRatio[row.AxisRatioSlot - 1]), r));
            }
        }
    }
    std::mt19937_64 random(20261216);
    Failures failures;
    int sure = 0;
    int unsure = 0;
    for (const Extended& radius : radii) {
        const QuickRadius quickRadius = QuickRadiusOf(radius);
        const std::int64_t wholes = quickRadius.Fixed >> 53;
        for (int i = 0; i < 4000; ++i) {
            // A product within three upper margins of a whole number 0..R.
            const auto n =
                static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(wholes + 1));
            const auto spread = static_cast<std::uint64_t>(6 * quickRadius.Above + 1);
            Int128 target = Int128{n} * kOne + static_cast<std::int64_t>(random() % spread) -
                            3 * quickRadius.Above;
            if (target < 0) target = -target;
            auto quick = static_cast<std::int64_t>((target << 53) / quickRadius.Fixed);
            quick = std::min(quick, kOne);
            if (random() & 1) quick = -quick;
            const SureTruncation got = SureTrunc(quick, quickRadius);
            (got.Sure ? sure : unsure) += 1;
            if (!got.Sure) continue;
            const Ends ends = X87Ends(quick, radius);
            if (ends.TowardZero != got.Value || ends.AwayFromZero != got.Value) {
                std::ostringstream out;
                out << "radius " << ToDouble(radius) << ", quick " << quick << ": sure of "
                    << got.Value << ", the x87's ends " << ends.TowardZero << " and "
                    << ends.AwayFromZero;
                failures.Add(out.str());
            }
        }
    }
    EXPECT_EQ(failures.Count(), 0) << failures.Kept();
    // Both decisions were taken many times (about 212,000 and 104,000).
    EXPECT_GT(sure, 1000);
    EXPECT_GT(unsure, 1000);
}

}  // namespace
