#pragma once

#include <cstdint>
#include <vector>

/// The covered columns of one row of a shape, as offsets from the box's left column.
struct RowSpan {
    std::int64_t Left = 0;
    std::int64_t Right = -1;

    bool Empty() const { return Left > Right; }
    bool operator==(const RowSpan&) const = default;
};

/// The covered span of rows first..last (0 <= first <= last < height, counted from the box's top)
/// of the ellipse traced in a box of width x height pixels, each side 1..2^32-1; the cost follows
/// the number of rows asked for, not the size of the box.
std::vector<RowSpan> EllipseRowSpans(std::int64_t width, std::int64_t height, std::int64_t first,
                                     std::int64_t last);

/// One row of an ellipse ready to paint, as offsets from the box's left column: outline from Left
/// to FillLeft - 1, fill from FillLeft to FillRight, outline from FillRight + 1 to Right. A row
/// without fill has FillLeft > FillRight and is outline from Left to Right.
struct EllipseRow {
    std::int64_t Left = 0;
    std::int64_t FillLeft = 0;
    std::int64_t FillRight = -1;
    std::int64_t Right = -1;

    bool Empty() const { return Left > Right; }
};

/// The rows to paint for consecutive row spans: a covered pixel is outline exactly when one of
/// its side neighbours is uncovered. The first and last rows take whatever lies beyond the list as
/// uncovered.
std::vector<EllipseRow> PlanEllipseRows(const std::vector<RowSpan>& spans);
