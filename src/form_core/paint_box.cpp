/*
 * Draws shapes on a surface that outlasts each paint and works out which tiles the view must show
 * again. The first shape after a take notifies the view through the form; later ones only add to
 * the raster's record of changes. TakeChangedTiles turns that record into rectangles and rearms
 * the notice, so a view that never takes the changes hears of no further drawing.
 */
#include "form_core/paint_box.h"

#include <algorithm>

#include "form_core/form.h"

// The raster is built on the surface, so surface_ must stay declared before raster_.
TPaintBox::TPaintBox(TForm& owner) : TControl(owner), raster_(surface_), canvas_(*this) {}

void TPaintBox::SetBounds(int left, int top, int width, int height) {
    // A view that shows the surface reads it as soon as it is told: the pixels it is told of are
    // those of the new size, never the ones the resize frees.
    Place(left, top, width, height);
    surface_.Resize(Width(), Height());
    Changed();
}

void TPaintBox::AddTo(FormView& view) {
    view.AddPaintBox(*this);
}

void TPaintBox::ShowOn(FormView& view) {
    view.PaintBoxChanged(*this);
}

void TPaintBox::Drawing::Rectangle(int X1, int Y1, int X2, int Y2) {
    // Callers set the brush on this canvas, while the raster draws with its own, so it is copied
    // before each shape.
    box_.raster_.Brush = Brush;
    box_.raster_.Rectangle(X1, Y1, X2, Y2);
    Drawn();
}

void TPaintBox::Drawing::Ellipse(int X1, int Y1, int X2, int Y2) {
    box_.raster_.Brush = Brush;
    box_.raster_.Ellipse(X1, Y1, X2, Y2);
    Drawn();
}

void TPaintBox::Drawing::Drawn() {
    if (box_.drawnSinceTaken_) return;
    // Set before the view is told, so that drawing from within that call sends no second notice.
    box_.drawnSinceTaken_ = true;
    box_.Owner().PaintBoxDrawn(box_);
}

void TPaintBox::Paint(const std::vector<ClipRect>& area) {
    if (area.empty()) return;
    raster_.SetClipRegion(area);
    canvas_.Brush.Color = Owner().Color();
    RaiseEvent(Owner().Platform(), OnPaint, this);
    // Reached even when OnPaint throws, since RaiseEvent catches it; otherwise later drawing would
    // stay clipped to this area.
    raster_.ClearClipRegion();
}

const std::vector<ClipRect>& TPaintBox::TakeChangedTiles() {
    drawnSinceTaken_ = false;
    runs_.clear();
    const int width = surface_.Width();
    const int height = surface_.Height();
    // Rounded up to take in a partial last tile: a width of 100 gives 7 columns, the last 4 pixels
    // wide.
    const int columns = (width + kTile - 1) / kTile;
    const int rows = (height + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(columns * rows), false);
    const auto note = [&](const ClipRect& box) {
        // Right and Bottom lie just outside the box, hence the - 1: a box from 10 to 32 marks
        // columns 0 and 1, not 2.
        for (int row = box.Top / kTile; row <= (box.Bottom - 1) / kTile; ++row) {
            for (int column = box.Left / kTile; column <= (box.Right - 1) / kTile; ++column) {
                tiles_[static_cast<std::size_t>(row * columns + column)] = true;
            }
        }
    };
    if (raster_.ChangedEverything()) {
        note({0, 0, width, height});
    } else {
        for (const ClipRect& box : raster_.Changes()) note(box);
    }
    // Only now that the tiles hold the changes may the raster drop them.
    raster_.ForgetChanges();
    // Runs of changed tiles, row by row: rectangles sorted in bands, as a region keeps them.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            if (!tiles_[static_cast<std::size_t>(row * columns + column)]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && tiles_[static_cast<std::size_t>(row * columns + column)]) {
                ++column;
            }
            // The run ends before column, cut to the surface: at width 100, columns 5 and 6 give
            // 80 to 100, not 112.
            runs_.push_back({first * kTile, row * kTile, std::min(column * kTile, width),
                             std::min((row + 1) * kTile, height)});
        }
    }
    // The next call refills this same vector, so the caller must be done with it by then.
    return runs_;
}
