#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"
#include "canvas/surface.h"
#include "form_core/controls.h"

/// A drawing area: a persistent surface that its canvas draws on and its view shows. OnPaint is
/// raised when the platform needs part of it drawn again, with the canvas clipped to that part.
/// The box keeps account of where drawing changed it, in tiles, for the view to show only those.
class TPaintBox : public TControl {
public:
    /// The side of a tile: a frame changes about 4 % of the pixels, in hundreds of small boxes;
    /// a few dozen runs of tiles cover them, and a handful of tiles per disc cost nothing to find.
    static constexpr int kTile = 16;

    explicit TPaintBox(TForm& owner);

    /// Places the box; its surface takes the new size before the view is told.
    void SetBounds(int left, int top, int width, int height) override;
    /// The canvas: what is drawn on it reaches the screen once the running handler returns.
    TCanvas& Canvas() { return canvas_; }
    /// The pixels of the system colours that drawing uses, which must outlive the box: the
    /// desktop's scheme, where the view shows it; the standard scheme's until set.
    void SetSystemColors(const SystemColors& system) { raster_.SetSystemColors(system); }
    /// The pixels last drawn.
    const Surface& Pixels() const { return surface_; }

    /// The platform asks for `area` (rectangles in the box's pixels) to be drawn again: OnPaint
    /// runs with the canvas clipped to it, its brush starting in the form's colour.
    void Paint(const std::vector<ClipRect>& area);

    /// Where drawing changed the surface since the last call: runs of whole tiles, row by row
    /// from the top, each cut to the box. The view shows these and nothing else.
    const std::vector<ClipRect>& TakeChangedTiles();

    void AddTo(FormView& view) override;
    void ShowOn(FormView& view) override;

    TNotifyEvent OnPaint;
    /// What the paint box shows, in words, asked for when an assistive technology reads it.
    std::function<std::string()> Describe;

private:
    // Draws on the surface and, at the first shape since the view last took the changes, tells
    // the view that there is something to show.
    class Drawing : public TCanvas {
    public:
        explicit Drawing(TPaintBox& box) : box_(box) {}
        void Rectangle(int X1, int Y1, int X2, int Y2) override;
        void Ellipse(int X1, int Y1, int X2, int Y2) override;

    private:
        void Drawn();
        TPaintBox& box_;
    };

    Surface surface_;
    RasterCanvas raster_;
    Drawing canvas_;
    bool drawnSinceTaken_ = false;
    std::vector<bool> tiles_;  // row by row: changed since the last take
    std::vector<ClipRect> runs_;
};
