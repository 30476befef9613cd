#include "forms/paint_box_view.h"

#include <QExposeEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>
#include <vector>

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

PaintBoxView::PaintBoxView(TPaintBox& box, QWidget* window) : QWidget(window), box_(box) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBoxView::Update() {
    const Bounds& bounds = box_.BoundsRect();
    setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void PaintBoxView::PresentLater() {
    // Qt paints after the running handler has returned, and so does this request: the complete
    // frame is what reaches the screen, asked for in one region. The box tells of drawing once
    // until its tiles are taken, so one request is pending at most.
    QMetaObject::invokeMethod(this, &PaintBoxView::Present, Qt::QueuedConnection);
}

void PaintBoxView::Present() {
    const std::vector<ClipRect>& tiles = box_.TakeChangedTiles();
    if (tiles.empty()) return;
    asked_.clear();
    for (const ClipRect& tile : tiles) {
        asked_.push_back(
            QRect(tile.Left, tile.Top, tile.Right - tile.Left, tile.Bottom - tile.Top));
    }
    QRegion region;
    region.setRects(asked_.data(), static_cast<int>(asked_.size()));
    update(region);
}

void PaintBoxView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& area : event->region()) painter.drawImage(area, surfaceImage_, area);
}

void PaintBoxView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    surfaceImage_ = SurfaceImage(box_.Pixels());
}

void PaintBoxView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWindow* window = this->window()->windowHandle();
    if (window == watchedWindow_) return;
    // The window's expose events come before Qt paints from its backing store, so the surface
    // is drawn by then.
    window->installEventFilter(this);
    this->window()->installEventFilter(this);
    watchedWindow_ = window;
}

bool PaintBoxView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Expose) {
        WindowExposed(ExposedRegion(*static_cast<QExposeEvent*>(event)));
    } else if (watched == window() && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        WindowResized(resize->oldSize(), resize->size());
    }
    return false;
}

void PaintBoxView::WindowExposed(const QRegion& region) {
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

void PaintBoxView::WindowResized(const QSize& oldSize, const QSize& newSize) {
    if (!exposed_ || !oldSize.isValid()) return;
    const QRegion before(QRect(QPoint(0, 0), oldSize));
    const QRegion after(QRect(QPoint(0, 0), newSize));
    resizeExposes_ = {after, after - before};
    const QRect box = geometry();
    Repaint(((after - before) & box).translated(-box.topLeft()));
}

void PaintBoxView::Repaint(const QRegion& area) {
    if (area.isEmpty()) return;
    std::vector<ClipRect> clip;
    for (const QRect& part : area) {
        clip.push_back({part.left(), part.top(), part.right() + 1, part.bottom() + 1});
    }
    box_.Paint(clip);
    // Asked for now, before Qt paints what the platform exposed.
    Present();
}
