#include "canvas/raster_canvas.h"

#include <algorithm>
#include <utility>

#include "canvas/ellipse_raster.h"

namespace {

using i64 = std::int64_t;

constexpr std::uint32_t kPen = 0xFF000000;
// Ellipses of at most this side keep their spans; larger ones compute only the rows they need.
constexpr std::int64_t kSmallSide = 256;
constexpr std::size_t kSmallSizesKept = 64;
// The pixels a shape covers, columns Left..Right-1 and rows Top..Bottom-1, with the corners put
// in order as GDI does. Held in 64 bits: a box may be 2^32 - 1 pixels wide.
struct Box {
    i64 Left, Top, Right, Bottom;

    Box(int x1, int y1, int x2, int y2)
        : Left(std::min(x1, x2)),
          Top(std::min(y1, y2)),
          Right(std::max(x1, x2)),
          Bottom(std::max(y1, y2)) {}

    i64 Width() const { return Right - Left; }
    i64 Height() const { return Bottom - Top; }
    // GDI draws nothing for an empty box, nor for a box of a single pixel.
    bool DrawsNothing() const {
        return Width() == 0 || Height() == 0 || (Width() == 1 && Height() == 1);
    }
};

}  // namespace

RasterCanvas::RasterCanvas(Surface& surface) : surface_(surface) {}

void RasterCanvas::SetClipRegion(std::vector<ClipRect> region) {
    region_ = std::move(region);
    clipped_ = true;
}

void RasterCanvas::ClearClipRegion() {
    region_.clear();
    clipped_ = false;
}

void RasterCanvas::ForgetChanges() {
    changes_.clear();
    changedEverything_ = false;
}

void RasterCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    const Box box(X1, Y1, X2, Y2);
    if (box.DrawsNothing()) return;
    PrepareClip();
    const std::uint32_t fill = ColorToPixel(Brush.Color, *system_);
    // Over the whole surface, with nothing clipped away, in the pen's own colour: one colour.
    const bool wholeSurface = box.Left <= 0 && box.Top <= 0 && box.Right >= surface_.Width() &&
                              box.Bottom >= surface_.Height();
    const bool unclipped = active_.size() == 1 && activeBounds_.Left == 0 &&
                           activeBounds_.Top == 0 && activeBounds_.Right == surface_.Width() &&
                           activeBounds_.Bottom == surface_.Height();
    if (fill == kPen && wholeSurface && unclipped) {
        ClearTo(kPen);
        return;
    }
    const i64 right = box.Right - 1;
    const i64 bottom = box.Bottom - 1;
    for (i64 y = FirstRow(box.Top), last = LastRow(box.Bottom); y <= last; ++y) {
        if (y == box.Top || y == bottom) {
            PaintSpan(y, box.Left, right, kPen);
        } else {
            // One run for the whole row, then the two ends: cheaper than three runs.
            PaintSpan(y, box.Left, right, fill);
            PaintSpan(y, box.Left, box.Left, kPen);
            PaintSpan(y, right, right, kPen);
        }
    }
    Painted(box.Left, box.Top, box.Right, box.Bottom);
}

void RasterCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    const Box box(X1, Y1, X2, Y2);
    if (box.DrawsNothing()) return;
    PrepareClip();
    const i64 first = FirstRow(box.Top);
    const i64 last = LastRow(box.Bottom);
    if (first > last) return;

    const std::vector<EllipseRow>* rows = nullptr;
    std::vector<EllipseRow> computed;
    i64 rowsTop = box.Top;
    if (box.Width() <= kSmallSide && box.Height() <= kSmallSide) {
        rows = &SmallEllipseRows(box.Width(), box.Height());
    } else {
        // The outline of a row depends on the rows above and below it, so take one more each way.
        const i64 from = std::max(first - 1, box.Top);
        const i64 to = std::min(last + 1, box.Bottom - 1);
        computed = PlanEllipseRows(
            EllipseRowSpans(box.Width(), box.Height(), from - box.Top, to - box.Top));
        rows = &computed;
        rowsTop = from;
    }

    const std::uint32_t fill = ColorToPixel(Brush.Color, *system_);
    const ClipRect& only = active_.front();
    if (active_.size() == 1 && box.Left >= only.Left && box.Right <= only.Right) {
        // Wholly inside the one clip rectangle, as nearly every disc is: each row's outline and
        // fill are written straight, without a clip test or a call per run.
        for (i64 y = first; y <= last; ++y) {
            const EllipseRow& row = (*rows)[static_cast<std::size_t>(y - rowsTop)];
            if (row.Empty()) continue;
            std::uint32_t* const line = surface_.Row(static_cast<int>(y)) + box.Left;
            if (row.FillLeft > row.FillRight) {
                FillShortRun(line + row.Left, static_cast<std::size_t>(row.Right - row.Left + 1),
                             kPen);
                continue;
            }
            // The fill over the whole row, then the outline at its two ends.
            FillShortRun(line + row.Left, static_cast<std::size_t>(row.Right - row.Left + 1), fill);
            for (i64 x = row.Left; x < row.FillLeft; ++x) line[x] = kPen;
            for (i64 x = row.FillRight + 1; x <= row.Right; ++x) line[x] = kPen;
        }
        Painted(box.Left, first, box.Right, last + 1);
        return;
    }
    for (i64 y = first; y <= last; ++y) {
        const EllipseRow& row = (*rows)[static_cast<std::size_t>(y - rowsTop)];
        if (row.Empty()) continue;
        if (row.FillLeft > row.FillRight) {
            PaintSpan(y, box.Left + row.Left, box.Left + row.Right, kPen);
            continue;
        }
        PaintSpan(y, box.Left + row.Left, box.Left + row.FillLeft - 1, kPen);
        PaintSpan(y, box.Left + row.FillLeft, box.Left + row.FillRight, fill);
        PaintSpan(y, box.Left + row.FillRight + 1, box.Left + row.Right, kPen);
    }
    Painted(box.Left, first, box.Right, last + 1);
}

void RasterCanvas::ClearTo(std::uint32_t pixel) {
    const bool recordHolds = background_ == pixel && backgroundWidth_ == surface_.Width() &&
                             backgroundHeight_ == surface_.Height();
    if (recordHolds) {
        for (const ClipRect& rect : drawn_) FillRect(rect, pixel);
        if (!changedEverything_) changes_.insert(changes_.end(), drawn_.begin(), drawn_.end());
        if (changes_.size() >= kRecordKept) {
            changes_.clear();
            changedEverything_ = true;
        }
    } else {
        FillRect(activeBounds_, pixel);
        changedEverything_ = true;
        changes_.clear();
    }
    drawn_.clear();
    background_ = pixel;
    backgroundWidth_ = surface_.Width();
    backgroundHeight_ = surface_.Height();
}

void RasterCanvas::Painted(i64 left, i64 top, i64 right, i64 bottom) {
    const ClipRect cut{static_cast<int>(std::max<i64>(left, activeBounds_.Left)),
                       static_cast<int>(std::max<i64>(top, activeBounds_.Top)),
                       static_cast<int>(std::min<i64>(right, activeBounds_.Right)),
                       static_cast<int>(std::min<i64>(bottom, activeBounds_.Bottom))};
    if (cut.Left >= cut.Right || cut.Top >= cut.Bottom) return;
    if (changes_.size() >= kRecordKept) {  // nobody asks for them: the whole surface will do
        changes_.clear();
        changedEverything_ = true;
    }
    if (!changedEverything_) changes_.push_back(cut);
    if (!background_) return;
    const bool sameSize =
        backgroundWidth_ == surface_.Width() && backgroundHeight_ == surface_.Height();
    if (sameSize && drawn_.size() < kRecordKept) {
        drawn_.push_back(cut);
        return;
    }
    // A new size, or a box more than the record keeps: it no longer vouches for the surface, and
    // the next clear clears everything.
    background_.reset();
    drawn_.clear();
}

void RasterCanvas::FillRect(const ClipRect& rect, std::uint32_t pixel) {
    const auto width = static_cast<std::size_t>(rect.Right - rect.Left);
    // The boxes of a frame's discs are a few pixels wide.
    constexpr std::size_t kShort = 64;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        std::uint32_t* const line = surface_.Row(y) + rect.Left;
        if (width <= kShort) {
            FillShortRun(line, width, pixel);
        } else {
            FillPixels(line, width, pixel);
        }
    }
}

const std::vector<EllipseRow>& RasterCanvas::SmallEllipseRows(i64 width, i64 height) {
    // A frame draws discs of a dozen sizes: a short list searched in order beats a map.
    for (const PlannedEllipse& planned : smallEllipses_) {
        if (planned.Width == width && planned.Height == height) return planned.Rows;
    }
    if (smallEllipses_.size() >= kSmallSizesKept) smallEllipses_.clear();
    smallEllipses_.push_back(
        {width, height, PlanEllipseRows(EllipseRowSpans(width, height, 0, height - 1))});
    return smallEllipses_.back().Rows;
}

void RasterCanvas::PrepareClip() {
    active_.clear();
    activeBounds_ = {};
    const ClipRect whole{0, 0, surface_.Width(), surface_.Height()};
    const auto add = [&](const ClipRect& rect) {
        const ClipRect cut{std::max(rect.Left, whole.Left), std::max(rect.Top, whole.Top),
                           std::min(rect.Right, whole.Right), std::min(rect.Bottom, whole.Bottom)};
        if (cut.Left >= cut.Right || cut.Top >= cut.Bottom) return;
        activeBounds_ = active_.empty() ? cut
                                        : ClipRect{std::min(activeBounds_.Left, cut.Left),
                                                   std::min(activeBounds_.Top, cut.Top),
                                                   std::max(activeBounds_.Right, cut.Right),
                                                   std::max(activeBounds_.Bottom, cut.Bottom)};
        active_.push_back(cut);
    };
    if (!clipped_) {
        add(whole);
        return;
    }
    for (const ClipRect& rect : region_) add(rect);
}

i64 RasterCanvas::FirstRow(i64 top) const {
    i64 first = surface_.Height();
    for (const ClipRect& rect : active_) first = std::min<i64>(first, rect.Top);
    return std::max(first, top);
}

i64 RasterCanvas::LastRow(i64 bottom) const {
    i64 end = 0;
    for (const ClipRect& rect : active_) end = std::max<i64>(end, rect.Bottom);
    return std::min(end, bottom) - 1;
}

void RasterCanvas::PaintSpan(i64 y, i64 x0, i64 x1, std::uint32_t pixel) {
    // Overlapping clip rectangles paint their common pixels twice, with the same value.
    for (const ClipRect& rect : active_) {
        if (y < rect.Top || y >= rect.Bottom) continue;
        const i64 from = std::max<i64>(x0, rect.Left);
        const i64 to = std::min<i64>(x1, rect.Right - 1);
        if (from > to) continue;
        std::uint32_t* row = surface_.Row(static_cast<int>(y));
        FillPixels(row + from, static_cast<std::size_t>(to - from + 1), pixel);
    }
}
