#include "canvas/ellipse_raster.h"

#include <algorithm>

// The ellipse is the one A. Zingl's "ellipse in a rectangle" plots (basic form: a y step when
// 2err <= dy, an x step when 2err >= dx; then the closing loop for flat ellipses). The trace is
// the same in all four quarters, and its pixels in a row are the covered pixels with an uncovered
// side neighbour (the tests hold this against the trace), so a row is known from the column where
// the trace enters it. That column is found from the rows just before it rather than by walking
// the trace from its start, so only the rows asked for cost anything.

namespace {

using i64 = std::int64_t;
using u64 = std::uint64_t;
using i128 = __int128;
using u128 = unsigned __int128;

// n² for |n| < 2^32, which may pass the range of i64.
u64 Square(i64 n) {
    const u64 magnitude = static_cast<u64>(n < 0 ? -n : n);
    return magnitude * magnitude;
}

// One quarter of the trace. Column i counts from the box's left edge toward the centre, row j
// from the middle row outward. With a = width - 1, b = height - 1, u = a - 2i and v = 2j + (b & 1),
// the trace's error at (i, j) is b²(u-2)² + a²(v+2)² - a²b². The two step tests are "2err <= dy"
// and "2err >= dx" rearranged so that both sides are non-negative products of at most a²b² + b²,
// which stays below 2^128 for sides up to 2^32 - 1.
class Quarter {
public:
    Quarter(i64 a, i64 b)
        : a_(a),
          b_(b),
          aa_(static_cast<u64>(a) * static_cast<u64>(a)),
          bb_(static_cast<u64>(b) * static_cast<u64>(b)),
          lastMonotone_(a % 2 == 0 ? a / 2 - 1 : a / 2) {}

    i64 Centre() const { return a_ / 2; }
    i64 LastRow() const { return b_ / 2; }
    // The entry past the centre column: the main loop has ended.
    i64 End() const { return Centre() + 1; }

    // The column where the trace enters row `row`, or End().
    i64 Entry(i64 row) const {
        // Next() never decreases as its entry grows, so bounds on the entry into an earlier row,
        // carried forward, bound the entry into `row` and give it once they meet. They meet after
        // one row in every box tried so far; if not, starting further back does, at the latest
        // from row 0, whose entry is known.
        for (i64 back = 1;; back *= 2) {
            const i64 from = std::max<i64>(row - back, 0);
            i64 low = from == 0 ? 0 : Next(0, from - 1);
            i64 high = from == 0 ? 0 : FirstWithoutStepX(from - 1);
            for (i64 j = from; j < row; ++j) {
                low = Next(low, j);
                high = std::min(Next(high, j), FirstWithoutStepX(j));
            }
            if (low == high) return low;
        }
    }

    // The entry into row j + 1 of a trace that enters row j at column x.
    i64 Next(i64 x, i64 j) const {
        if (x >= End()) return End();
        i64 exit = x;
        if (!StepsY(x, j)) {
            // The trace runs right to the first column that steps down. With none before the
            // centre, or at the centre column of an odd width, it leaves the main loop here.
            if (x > lastMonotone_) return End();
            exit = FirstStepY(j);
            if (exit > lastMonotone_) return End();
        }
        return exit + (StepsX(exit, j) ? 1 : 0);
    }

private:
    bool StepsY(i64 i, i64 j) const {
        const i64 v = 2 * j + (b_ & 1);
        const i128 k = static_cast<i128>(bb_) - static_cast<i128>(v) * v - 2 * v - 2;
        // With k < 0 the right side is negative, or zero when a = 0, where the left side is
        // positive except in a 1x1 box, which has no row after its first.
        if (k < 0) return false;
        return static_cast<u128>(bb_) * Square(a_ - 2 * i - 2) <=
               static_cast<u128>(aa_) * static_cast<u64>(k);
    }

    bool StepsX(i64 i, i64 j) const {
        const i64 v = 2 * j + (b_ & 1);
        const i128 m = static_cast<i128>(bb_) - static_cast<i128>(v + 2) * (v + 2);
        if (m <= 0) return true;
        return static_cast<u128>(bb_) * (Square(a_ - 2 * i - 1) + 1) >=
               static_cast<u128>(aa_) * static_cast<u64>(m);
    }

    // The first column of row j that steps down, or lastMonotone_ + 1. StepsY only grows with
    // the column up to lastMonotone_; the centre column of an odd width repeats column centre-2.
    i64 FirstStepY(i64 j) const {
        return FirstTrue(lastMonotone_ + 1, [&](i64 i) { return StepsY(i, j); });
    }

    // The first column of row j that takes no x step, or End(); StepsX only shrinks with the
    // column. The trace leaves a column only by an x step, so it cannot enter row j + 1 further
    // right than this.
    i64 FirstWithoutStepX(i64 j) const {
        return FirstTrue(End(), [&](i64 i) { return !StepsX(i, j); });
    }

    // The first i in 0..limit-1 where the monotone `test` holds, or `limit`.
    template <typename Test>
    static i64 FirstTrue(i64 limit, Test test) {
        i64 low = 0;
        i64 high = limit;
        while (low < high) {
            const i64 mid = low + (high - low) / 2;
            if (test(mid)) {
                high = mid;
            } else {
                low = mid + 1;
            }
        }
        return low;
    }

    i64 a_;
    i64 b_;
    u64 aa_;
    u64 bb_;
    i64 lastMonotone_;
};

}  // namespace

std::vector<RowSpan> EllipseRowSpans(i64 width, i64 height, i64 first, i64 last) {
    const Quarter quarter(width - 1, height - 1);
    const i64 b = height - 1;
    // The trace's first rows below and above the centre; they are one row when b is even.
    const i64 lower = (b + 1) / 2;
    const i64 upper = lower - (b & 1);
    const auto quarterRow = [&](i64 y) { return y >= lower ? y - lower : upper - y; };

    // The rows asked for meet one run of quarter rows: if they hold both halves, both start at 0.
    const i64 from =
        first <= lower && last >= upper ? 0 : std::min(quarterRow(first), quarterRow(last));
    const i64 to = std::max(quarterRow(first), quarterRow(last));
    std::vector<i64> entries;
    entries.reserve(static_cast<std::size_t>(to - from + 1));
    for (i64 j = from, x = quarter.Entry(from); j <= to; x = quarter.Next(x, j), ++j) {
        entries.push_back(x);
    }

    std::vector<RowSpan> spans;
    spans.reserve(static_cast<std::size_t>(last - first + 1));
    for (i64 y = first; y <= last; ++y) {
        const i64 j = quarterRow(y);
        const i64 entry = entries[static_cast<std::size_t>(j - from)];
        if (entry <= quarter.Centre()) {
            spans.push_back({entry, width - 1 - entry});
        } else if (j < quarter.LastRow()) {
            // The closing loop plots the centre column(s) up to, but not including, the last row.
            spans.push_back({quarter.Centre(), width - 1 - quarter.Centre()});
        } else {
            spans.push_back({});
        }
    }
    return spans;
}

std::vector<EllipseRow> PlanEllipseRows(const std::vector<RowSpan>& spans) {
    std::vector<EllipseRow> rows(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const RowSpan row = spans[i];
        if (row.Empty()) continue;
        const RowSpan above = i > 0 ? spans[i - 1] : RowSpan{};
        const RowSpan below = i + 1 < spans.size() ? spans[i + 1] : RowSpan{};
        // The fill is what both neighbouring rows also cover, less the row's two ends.
        rows[i] = {row.Left, std::max({row.Left + 1, above.Left, below.Left}),
                   std::min({row.Right - 1, above.Right, below.Right}), row.Right};
    }
    return rows;
}
