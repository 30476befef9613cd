#pragma once

#include <cstdint>
#include <map>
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
class RasterCanvas : public TCanvas {
public:
    explicit RasterCanvas(Surface& surface);

    /// Restricts drawing to the union of `region`; an empty list draws nowhere.
    void SetClipRegion(std::vector<ClipRect> region);
    /// Draws on the whole surface again.
    void ClearClipRegion();

    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;

private:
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
    bool clipped_ = false;
    std::vector<ClipRect> region_;
    std::vector<ClipRect> active_;
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<EllipseRow>> smallEllipses_;
};
