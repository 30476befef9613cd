#include "forms/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

int MulDiv(int v, int numerator, int denominator) {
    const std::int64_t product = std::int64_t{v} * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t rounded =
        (product < 0 ? product - half : product + half) / std::int64_t{denominator};
    return static_cast<int>(rounded);
}

int TextHeightAt(int pixelsPerInch) {
    return MulDiv(13, pixelsPerInch, 96);
}

int ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

namespace {

QColor ToQColor(TColor color) {
    return QColor::fromRgb(ColorToPixel(color));
}

// The free font that stands in for a font of the layout's platform: MS Sans Serif was a bitmap
// font that Debian does not have; Liberation Sans, with Arial's metrics, measures its captions
// within a pixel at the same height.
QString StandInFor(const std::string& name) {
    if (name == "MS Sans Serif") return QStringLiteral("Liberation Sans");
    return QString::fromStdString(name);
}

}  // namespace

TForm::TForm(int pixelsPerInch) : textHeight_(TextHeightAt(pixelsPerInch)) {
    setAutoFillBackground(true);
}

QRect TForm::ScaledRect(int left, int top, int width, int height) const {
    return QRect(Scale(left), Scale(top), Scale(width), Scale(height));
}

void TForm::SetBounds(int left, int top, int width, int height) {
    const QRect bounds = ScaledRect(left, top, width, height);
    outerSize_ = bounds.size();
    resize(outerSize_);  // until the window manager's frame is known
    // The stored position may start the window partly off the screen, which not every
    // platform allows: keep it inside the screen's available area.
    QPoint topLeft = bounds.topLeft();
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::clamp(topLeft.x(), area.left(),
                                std::max(area.left(), area.right() + 1 - bounds.width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top(),
                                std::max(area.top(), area.bottom() + 1 - bounds.height())));
    }
    move(topLeft);
}

void TForm::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetColor(TColor color) {
    color_ = color;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ToQColor(color));
    setPalette(colors);
}

void TForm::SetFont(const std::string& name, int height, TColor color) {
    const QString family = StandInFor(name);
    QFont font(family);
    // Where the family is missing, Qt takes the desktop's sans-serif in its place.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(Scale(std::abs(height)));
    // Drawn as a bitmap font is: no anti-aliasing, and every glyph on whole pixels, so that a
    // text's width is the sum of whole-pixel advances.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QString found = QFontInfo(font).family();
    if (found.isEmpty()) {
        // No font at all: Qt then draws every character as an empty box.
        PrintDiagnostic("the font " + family.toStdString() +
                        " is not installed, nor any other: the window's text shows as boxes");
    } else if (found.compare(family, Qt::CaseInsensitive) != 0) {
        PrintDiagnostic("the font " + family.toStdString() +
                        " is not installed; the window's text uses " + found.toStdString() +
                        " instead");
    }
    setFont(font);
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(colors);
}

void TForm::SetTabOrder(std::initializer_list<QWidget*> controls) {
    tabOrder_.assign(controls);
}

void TForm::SelectNext(bool goForward) {
    const auto count = static_cast<int>(tabOrder_.size());
    const auto focused = std::find(tabOrder_.begin(), tabOrder_.end(), focusWidget());
    int index = goForward ? -1 : count;  // from no focused control: the first, or the last
    if (focused != tabOrder_.end()) index = static_cast<int>(focused - tabOrder_.begin());
    for (int step = 0; step < count; ++step) {
        index = (index + (goForward ? 1 : count - 1)) % count;
        QWidget* control = tabOrder_[static_cast<std::size_t>(index)];
        if (control->isVisibleTo(this) && control->isEnabled()) {
            control->setFocus(goForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool TForm::focusNextPrevChild(bool next) {
    // Qt also calls this when it hides the focused control, to pass the focus on along its
    // chain. Here no control keeps the focus then: the form takes it, so that a key meant for
    // the hidden control reaches no other one.
    QWidget* focused = focusWidget();
    if (focused && focused != this && !focused->isVisibleTo(this)) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    SelectNext(next);
    return true;
}

bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        activated_ = true;
        RaiseEvent(OnActivate, this);
    }
    return QWidget::event(event);
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A form shown with no control focused gives the focus to the first one in TabOrder.
    if (!focusWidget()) SelectNext(true);
    windowHandle()->installEventFilter(this);
    // Some platforms (an X server without a window manager, for one) never activate
    // a window; the activation handler must still run once.
    if (!activated_) {
        activated_ = true;
        RaiseEvent(OnActivate, this);
    }
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    // The stored size is the outer one, frame included; the frame is known once the window
    // manager has put it around the window, by its first expose.
    if (!framed_ && watched == windowHandle() && event->type() == QEvent::Expose) {
        framed_ = true;
        const QSize frame = frameGeometry().size() - size();
        if (!frame.isNull()) resize(outerSize_ - frame);
    }
    return false;
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (Application && Application->MainForm() == this) QCoreApplication::exit(0);
}
