#include "forms/paint_box.h"

#include <QExposeEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>
#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "forms/form.h"
#include "forms/program_end.h"
#include "forms/surface_image.h"

namespace {

// Qt deprecates the expose event's region in favour of paint events, but only the expose tells
// what the platform has actually uncovered.
QRegion ExposedRegion(const QExposeEvent& event) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return event.region();
    QT_WARNING_POP
}

}  // namespace

TPaintBox::TPaintBox(TForm* owner)
    : QWidget(owner), owner_(owner), raster_(surface_), canvas_(*this) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::SetBounds(int left, int top, int width, int height) {
    setGeometry(owner_->ScaledRect(left, top, width, height));
}

void TPaintBox::ScreenCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    box_.raster_.Brush = Brush;
    box_.raster_.Rectangle(X1, Y1, X2, Y2);
    box_.NoteChanges();
}

void TPaintBox::ScreenCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    box_.raster_.Brush = Brush;
    box_.raster_.Ellipse(X1, Y1, X2, Y2);
    box_.NoteChanges();
}

namespace {

// The surface is shown in tiles of 16 pixels: a frame changes about 4 % of the pixels, in
// hundreds of small boxes, which Qt's regions would take milliseconds to join, while a handful of
// tiles per disc cost nothing to find.
constexpr int kTile = 16;

}  // namespace

void TPaintBox::NoteChanges() {
    const int columns = (width() + kTile - 1) / kTile;
    const auto count = static_cast<std::size_t>(columns * ((height() + kTile - 1) / kTile));
    if (columns != tileColumns_ || tiles_.size() != count) {
        tileColumns_ = columns;
        tiles_.assign(count, Tile::Shown);
    }
    const auto note = [&](int left, int top, int right, int bottom) {
        for (int row = top / kTile; row <= (bottom - 1) / kTile; ++row) {
            for (int column = left / kTile; column <= (right - 1) / kTile; ++column) {
                Tile& tile = tiles_[static_cast<std::size_t>(row * columns + column)];
                if (tile == Tile::Shown) tile = Tile::Changed;
            }
        }
    };
    if (raster_.ChangedEverything()) {
        note(0, 0, width(), height());
    } else {
        for (const ClipRect& box : raster_.Changes())
            note(box.Left, box.Top, box.Right, box.Bottom);
    }
    raster_.ForgetChanges();
    // Qt paints after the running handler has returned, and so does this request: the complete
    // frame is what reaches the screen, asked for in one region.
    if (!presentPending_) {
        presentPending_ = true;
        QMetaObject::invokeMethod(this, &TPaintBox::Present, Qt::QueuedConnection);
    }
}

void TPaintBox::Present() {
    presentPending_ = false;
    asked_.clear();
    // Runs of changed tiles, row by row: rectangles sorted in bands, as a region is kept.
    const int rows = tileColumns_ == 0 ? 0 : static_cast<int>(tiles_.size()) / tileColumns_;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < tileColumns_;) {
            Tile* tile = &tiles_[static_cast<std::size_t>(row * tileColumns_ + column)];
            if (*tile != Tile::Changed) {
                ++column;
                continue;
            }
            const int first = column;
            for (; column < tileColumns_ && *tile == Tile::Changed; ++column, ++tile) {
                *tile = Tile::Asked;
            }
            asked_.push_back(QRect(first * kTile, row * kTile, (column - first) * kTile, kTile) &
                             rect());
        }
    }
    if (asked_.empty()) return;
    QRegion region;
    region.setRects(asked_.data(), static_cast<int>(asked_.size()));
    update(region);
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    // Every asked tile lies in the region Qt paints now. A tile changed since the last request
    // stays changed: a paint that comes before that request (an expose) need not cover it.
    std::replace(tiles_.begin(), tiles_.end(), Tile::Asked, Tile::Shown);
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& area : event->region()) painter.drawImage(area, surfaceImage_, area);
}

void TPaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Without its picture the paint box has nothing to draw on or to show, and Qt's event
    // dispatch cannot take an exception.
    try {
        surface_.Resize(width(), height());
        surfaceImage_ = SurfaceImage(surface_);
    } catch (const std::bad_alloc&) {
        EndProgram("not enough memory for the window's picture");
    }
}

void TPaintBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWindow* window = this->window()->windowHandle();
    if (window == watchedWindow_) return;
    // The window's expose events come before Qt paints from its backing store, so the surface
    // is drawn by then.
    window->installEventFilter(this);
    this->window()->installEventFilter(this);
    watchedWindow_ = window;
}

bool TPaintBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Expose) {
        WindowExposed(ExposedRegion(*static_cast<QExposeEvent*>(event)));
    } else if (watched == window() && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        WindowResized(resize->oldSize(), resize->size());
    }
    return false;
}

void TPaintBox::WindowExposed(const QRegion& region) {
    if (region.isEmpty()) {
        exposed_ = false;  // minimized or hidden: the whole box is drawn again when it returns
        return;
    }
    if (!exposed_) {
        exposed_ = true;
        Repaint(rect());
        return;
    }
    // Qt follows a resize with an expose of the whole window (or the X server with one of the
    // grown part); WindowResized has already repainted what the resize uncovered.
    const bool followsResize = resizeExposes_.contains(region);
    resizeExposes_.clear();
    if (!followsResize) Repaint(region.translated(-mapTo(window(), QPoint(0, 0))) & rect());
}

void TPaintBox::WindowResized(const QSize& oldSize, const QSize& newSize) {
    if (!exposed_ || !oldSize.isValid()) return;
    const QRegion before(QRect(QPoint(0, 0), oldSize));
    const QRegion after(QRect(QPoint(0, 0), newSize));
    resizeExposes_ = {after, after - before};
    const QRect box = geometry();
    Repaint(((after - before) & box).translated(-box.topLeft()));
}

void TPaintBox::Repaint(const QRegion& area) {
    if (area.isEmpty()) return;
    std::vector<ClipRect> clip;
    for (const QRect& part : area) {
        clip.push_back({part.left(), part.top(), part.right() + 1, part.bottom() + 1});
    }
    raster_.SetClipRegion(std::move(clip));
    // As on the original platform, the brush starts in the window's colour.
    canvas_.Brush.Color = owner_->Color();
    RaiseEvent(OnPaint, this);
    raster_.ClearClipRegion();
    update(area);
}
