// The floor the window is measured against: a bare Qt window that repaints a whole 705 x 705
// image 100 times a second and draws nothing into it. compare_repaint.sh runs it beside orrery.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class FullRepaint : public QWidget {
public:
    FullRepaint() : image_(705, 705, QImage::Format_RGB32) {
        image_.fill(Qt::black);
        setFixedSize(image_.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle("bare repaint");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    FullRepaint window;
    window.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &window, [&window] { window.update(); });
    timer.start(10);
    return application.exec();
}
