#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/ellipse_raster.h"
#include "canvas/surface.h"

/// A rectangle of pixels: columns Left..Right-1, rows Top..Bottom-1.
struct ClipRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

/// Draws onto a Surface with GDI's exact pixels, clipped to the surface and to an optional
/// clip region (a union of rectangles, so an uncovered L-shaped area can be repainted alone).
///
/// The surface keeps its pixels from one frame to the next, and the canvas keeps a record of
/// the boxes drawn since the surface was last one colour: a rectangle over the whole surface in
/// the pen's colour (a frame's background) then clears only those boxes, with exactly the pixels
/// a full clear gives. Whenever the record cannot vouch for the surface (the first clear, a new
/// size, a record grown too long) the whole surface is cleared.
class RasterCanvas : public TCanvas {
public:
    /// Past this many boxes drawn without a clear, the record is dropped and the next clear
    /// clears everything; past this many changes not asked for, they become the whole surface. A
    /// frame draws 380 shapes.
    static constexpr std::size_t kRecordKept = 4096;

    explicit RasterCanvas(Surface& surface);

    /// Restricts drawing to the union of `region`; an empty list draws nowhere.
    void SetClipRegion(std::vector<ClipRect> region);
    /// The pixels of the system colours from now on, which must outlive the canvas; the standard
    /// scheme's until set.
    void SetSystemColors(const SystemColors& system) { system_ = &system; }
    /// Draws on the whole surface again.
    void ClearClipRegion();

    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;

    /// The boxes whose pixels drawing may have changed since ForgetChanges, inside the surface;
    /// or, when ChangedEverything, the whole surface.
    const std::vector<ClipRect>& Changes() const { return changes_; }
    bool ChangedEverything() const { return changedEverything_; }
    void ForgetChanges();

private:
    /// Makes the whole surface `pixel`, through the record where it holds.
    void ClearTo(std::uint32_t pixel);
    /// Notes that drawing may have changed the pixels of `box` (cut to the prepared clip).
    void Painted(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void FillRect(const ClipRect& rect, std::uint32_t pixel);

    /// Cuts the clip region, or the whole surface, to the surface's current size.
    void PrepareClip();
    /// The first and last row where the prepared clip meets rows top..bottom-1.
    std::int64_t FirstRow(std::int64_t top) const;
    std::int64_t LastRow(std::int64_t bottom) const;
    /// The rows of an ellipse in a small box, planned once per size: a frame draws hundreds of
    /// discs of a dozen sizes.
    const std::vector<EllipseRow>& SmallEllipseRows(std::int64_t width, std::int64_t height);
    /// Paints columns x0..x1 of row y with `pixel`, inside the prepared clip.
    void PaintSpan(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel);

    Surface& surface_;
    const SystemColors* system_ = &kStandardSystemColors;
    bool clipped_ = false;
    std::vector<ClipRect> region_;
    std::vector<ClipRect> active_;
    ClipRect activeBounds_;
    struct PlannedEllipse {
        std::int64_t Width;
        std::int64_t Height;
        std::vector<EllipseRow> Rows;
    };
    std::vector<PlannedEllipse> smallEllipses_;

    // Every pixel outside `drawn_` is `background_`, on a surface of the size noted.
    std::optional<std::uint32_t> background_;
    int backgroundWidth_ = 0;
    int backgroundHeight_ = 0;
    std::vector<ClipRect> drawn_;

    std::vector<ClipRect> changes_;
    bool changedEverything_ = false;
};
