#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"
#include "canvas/surface.h"
#include "forms/application.h"

class QWindow;
class TForm;

/// A drawing area: a persistent surface that its canvas draws on and the screen shows.
/// OnPaint is raised when the platform needs the area drawn again (first showing, restoring,
/// uncovering, the window growing over it), with the canvas clipped to the area to repaint.
/// Qt's own repaints (update, grab, activation) only copy the surface to the screen.
class TPaintBox : public QWidget {
public:
    explicit TPaintBox(TForm* owner);

    /// Places the paint box from stored values.
    void SetBounds(int left, int top, int width, int height);
    /// Width and height in device pixels.
    int Width() const { return width(); }
    int Height() const { return height(); }
    /// The canvas: what is drawn on it reaches the screen once the running handler returns.
    TCanvas& Canvas() { return canvas_; }
    /// The pixels last drawn, as the screen shows them.
    const Surface& Pixels() const { return surface_; }

    TNotifyEvent OnPaint;
    /// What the paint box shows, in words, asked for when an assistive technology reads it.
    std::function<std::string()> Describe;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Forwards to the raster canvas and asks Qt to show what it covered.
    class ScreenCanvas : public TCanvas {
    public:
        explicit ScreenCanvas(TPaintBox& box) : box_(box) {}
        void Rectangle(int X1, int Y1, int X2, int Y2) override;
        void Ellipse(int X1, int Y1, int X2, int Y2) override;

    private:
        TPaintBox& box_;
    };

    /// Notes the tiles that the raster canvas reports changed; once the running handler has
    /// returned, Present asks Qt to show them.
    void NoteChanges();
    /// Asks Qt to show the tiles noted since the last request: a few dozen rectangles a tick,
    /// neither the whole box nor every disc's own box.
    void Present();
    void WindowExposed(const QRegion& region);
    void WindowResized(const QSize& oldSize, const QSize& newSize);
    void Repaint(const QRegion& area);

    TForm* owner_;
    Surface surface_;
    QImage surfaceImage_;  // the surface's pixels as Qt paints them, made again at each resize
    RasterCanvas raster_;
    ScreenCanvas canvas_;
    enum class Tile : unsigned char { Shown, Changed, Asked };  // since the last paint
    int tileColumns_ = 0;
    std::vector<Tile> tiles_;  // row by row
    bool presentPending_ = false;
    std::vector<QRect> asked_;
    QPointer<QWindow> watchedWindow_;
    bool exposed_ = false;
    QList<QRegion> resizeExposes_;  // the exposes that the last resize may bring
};
