#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "form_core/paint_box.h"

class QWindow;

/// A paint box's widget: it shows the box's surface, and asks the box to paint again what the
/// platform needs drawn (first showing, restoring, uncovering, the window growing over it).
/// Qt's own repaints (update, grab, activation) only copy the surface to the screen.
class PaintBoxView : public QWidget {
public:
    PaintBoxView(TPaintBox& box, QWidget* window);

    const TPaintBox& Box() const { return box_; }
    /// Shows the box's place as it is now.
    void Update();
    /// Once the running handler has returned, asks Qt to show the tiles drawing changed: a few
    /// dozen rectangles a tick, neither the whole box nor every disc's own box.
    void PresentLater();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Present();
    void WindowExposed(const QRegion& region);
    void WindowResized(const QSize& oldSize, const QSize& newSize);
    void Repaint(const QRegion& area);

    TPaintBox& box_;
    QImage surfaceImage_;  // the surface's pixels as Qt paints them, made again at each resize
    std::vector<QRect> asked_;
    QPointer<QWindow> watchedWindow_;
    bool exposed_ = false;
    QList<QRegion> resizeExposes_;  // the exposes that the last resize may bring
};
