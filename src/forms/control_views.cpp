#include "forms/control_views.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

#include "form_core/form.h"
#include "forms/form_window.h"

namespace {

QRect Geometry(const Bounds& bounds) {
    return QRect(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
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
    // The label's size follows its text; only its place is stored.
    move(label_.BoundsRect().Left, label_.BoundsRect().Top);
    const QColor color = QColor::fromRgb(ColorToPixel(label_.Color()));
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
    // An empty label is measured as one space, so it keeps a small visible size. The height is
    // whole pixels above the baseline and whole pixels below it, each rounded up.
    showsNumber_ = numberGlyphs_.Composes(text());
    qreal width = 0;
    if (showsNumber_) {
        width = numberGlyphs_.Width(text());
    } else {
        laidOut_.setText(text().isEmpty() ? QStringLiteral(" ") : text());
        laidOut_.setTextFormat(Qt::PlainText);
        laidOut_.prepare(QTransform(), font());
        width = laidOut_.size().width();
    }
    const QFontMetricsF metrics(font());
    resize(static_cast<int>(std::ceil(width)),
           static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent())));
}

ButtonView::ButtonView(TButton& button, QWidget* window) : QPushButton(window), button_(button) {
    connect(this, &QPushButton::clicked, this, [this] { button_.Click(); });
    QStyle::StandardPixmap picture = QStyle::SP_CustomBase;
    if (const auto* bitButton = dynamic_cast<const TBitBtn*>(&button)) {
        switch (bitButton->Kind()) {
            case TBitBtnKind::bkAbort:
                picture = QStyle::SP_BrowserStop;
                break;
            case TBitBtnKind::bkIgnore:
                picture = QStyle::SP_MediaSkipForward;
                break;
            case TBitBtnKind::bkClose:
                picture = QStyle::SP_DialogCloseButton;
                break;
            case TBitBtnKind::bkCustom:
                break;
        }
    }
    if (picture != QStyle::SP_CustomBase) setIcon(style()->standardIcon(picture));
}

void ButtonView::Update() {
    setGeometry(Geometry(button_.BoundsRect()));
    setText(QString::fromStdString(button_.Caption()));
    setDown(button_.Down());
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
