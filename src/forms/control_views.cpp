#include "forms/control_views.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOptionButton>

#include "form_core/form.h"
#include "forms/form_window.h"

namespace {

QRect Geometry(const Bounds& bounds) {
    return QRect(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

QColor ToQColor(TColor color) {
    return QColor::fromRgb(ColorToPixel(color));
}

// A button's picture drawn at the button's icon size, its square of units scaled to fill it.
QIcon PictureIcon(const ButtonPicture& picture, const QSize& size, qreal pixelRatio) {
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / kPictureSide, size.height() / kPictureSide);
    const auto at = [](const PicturePoint& p) { return QPointF(p.X, p.Y); };
    for (const PictureShape& shape : picture.Shapes) {
        const QColor color = ToQColor(shape.Color);
        switch (shape.Shape) {
            case PictureShape::Form::Disc:
                painter.setPen(Qt::NoPen);
                painter.setBrush(color);
                painter.drawEllipse(at(shape.Points[0]), shape.Radius, shape.Radius);
                break;
            case PictureShape::Form::Polygon: {
                QPolygonF corners;
                for (const PicturePoint& p : shape.Points) corners << at(p);
                painter.setPen(Qt::NoPen);
                painter.setBrush(color);
                painter.drawPolygon(corners);
                break;
            }
            case PictureShape::Form::Line:
                painter.setPen(QPen(color, shape.Width, Qt::SolidLine, Qt::FlatCap));
                painter.drawLine(at(shape.Points[0]), at(shape.Points[1]));
                break;
        }
    }
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

LabelView::LabelView(TLabel& label, QWidget* window) : QLabel(window), label_(label) {
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setTextFormat(Qt::PlainText);
    numberGlyphs_.Prepare(font());
    FitText();
}

void LabelView::Update() {
    // The form has sized the label to its text, measured as this widget draws it.
    setGeometry(Geometry(label_.BoundsRect()));
    const QColor color = ToQColor(label_.Color());
    if (palette().color(QPalette::Window) != color) {
        QPalette colors = palette();
        colors.setColor(QPalette::Window, color);
        setPalette(colors);
    }
    const QString caption = QString::fromStdString(label_.Caption());
    if (caption == text()) return;
    setText(caption);
    FitText();
}

void LabelView::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        numberGlyphs_.Prepare(font());
        FitText();
    }
}

void LabelView::paintEvent(QPaintEvent*) {
    // The background is already filled in the label's colour (autoFillBackground).
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    if (showsNumber_) {
        numberGlyphs_.Draw(painter, text());
    } else {
        painter.drawStaticText(0, 0, laidOut_);
    }
}

void LabelView::FitText() {
    // The text is laid out once for its painting; its size is the form's.
    showsNumber_ = numberGlyphs_.Composes(text());
    if (showsNumber_) return;
    laidOut_.setText(text().isEmpty() ? QStringLiteral(" ") : text());
    laidOut_.setTextFormat(Qt::PlainText);
    laidOut_.prepare(QTransform(), font());
}

ButtonView::ButtonView(TButton& button, QWidget* window) : QPushButton(window), button_(button) {
    connect(this, &QPushButton::clicked, this, [this] { button_.Click(); });
}

void ButtonView::Update() {
    setGeometry(Geometry(button_.BoundsRect()));
    setText(QString::fromStdString(button_.Caption()));
    setDown(button_.Down());
    const ButtonPicture* picture = button_.Picture();
    if (picture == picture_) return;
    picture_ = picture;
    setIcon(picture ? PictureIcon(*picture, iconSize(), devicePixelRatio()) : QIcon());
}

void ButtonView::keyPressEvent(QKeyEvent* event) {
    // Not QPushButton's own keys: Space and Enter click through the form's keyboard.
    if (!SendKey(button_.Owner(), *event)) QWidget::keyPressEvent(event);
}

void ButtonView::keyReleaseEvent(QKeyEvent* event) {
    if (!SendKey(button_.Owner(), *event)) QWidget::keyReleaseEvent(event);
}

void ButtonView::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    button_.Owner().FocusMoved(&button_);
}

void ButtonView::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    // The style draws the focus frame only after the keyboard moved the focus; a focused
    // button here always shows it, however it got the focus.
    if (hasFocus()) option->state |= QStyle::State_KeyboardFocusChange;
}
