#include "forms/controls.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

#include "forms/form.h"

TLabel::TLabel(TForm* owner) : QLabel(owner), owner_(owner) {
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setTextFormat(Qt::PlainText);
    numberGlyphs_.Prepare(font());
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    setGeometry(owner_->ScaledRect(left, top, width, height));
    FitText();
}

void TLabel::SetCaption(const std::string& caption) {
    setText(QString::fromStdString(caption));
    FitText();
}

void TLabel::SetColor(TColor color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor::fromRgb(ColorToPixel(color)));
    setPalette(colors);
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        numberGlyphs_.Prepare(font());
        FitText();
    }
}

void TLabel::paintEvent(QPaintEvent*) {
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

void TLabel::FitText() {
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

TButton::TButton(TForm* owner) : QPushButton(owner), owner_(owner) {
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TButton::SetBounds(int left, int top, int width, int height) {
    setGeometry(owner_->ScaledRect(left, top, width, height));
}

void TButton::SetCaption(const std::string& caption) {
    setText(QString::fromStdString(caption));
}

void TButton::Click() {
    RaiseEvent(OnClick, this);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A push button outside a dialog ignores Enter; here it clicks the focused button.
            if (!plain) break;
            click();
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            owner_->SelectNext(true);
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            owner_->SelectNext(false);
            return;
        default:
            break;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    // The style draws the focus frame only after the keyboard moved the focus; a focused
    // button here always shows it, however it got the focus.
    if (hasFocus()) option->state |= QStyle::State_KeyboardFocusChange;
}

TBitBtn::TBitBtn(TForm* owner) : TButton(owner) {}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    QStyle::StandardPixmap picture = QStyle::SP_CustomBase;
    switch (kind) {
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
    setIcon(picture == QStyle::SP_CustomBase ? QIcon() : style()->standardIcon(picture));
}

void TBitBtn::Click() {
    TButton::Click();
    if (kind_ == TBitBtnKind::bkClose) owner_->Close();
}
