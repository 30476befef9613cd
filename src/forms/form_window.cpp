#include "forms/form_window.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>

#include "form_core/paint_box.h"
#include "forms/application.h"
#include "forms/control_views.h"
#include "forms/paint_box_view.h"
#include "forms/window_font.h"

namespace {

QColor ToQColor(TColor color) {
    return QColor::fromRgb(ColorToPixel(color));
}

Key KeyOf(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return Key::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Key::Enter;
        case Qt::Key_Space:
            return Key::Space;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_Escape:
            return Key::Escape;
        default:
            return Key::Other;
    }
}

}  // namespace

bool SendKey(TForm& form, const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    // The keypad's Enter is Enter; Shift+Tab comes as Backtab.
    unsigned modifiers = 0;
    if (held & Qt::ShiftModifier || event.key() == Qt::Key_Backtab) modifiers |= kShift;
    if (held & Qt::ControlModifier) modifiers |= kControl;
    if (held & Qt::AltModifier) modifiers |= kAlt;
    if (held & Qt::MetaModifier) modifiers |= kMeta;
    const Key key = KeyOf(event.key());
    if (event.type() == QEvent::KeyRelease) return form.KeyUp(key, event.isAutoRepeat());
    return form.KeyDown(key, modifiers, event.isAutoRepeat());
}

FormWindow::FormWindow(TForm& form) : form_(form) {
    setAutoFillBackground(true);
    setWindowTitle(QString::fromStdString(form.Caption));
    setAccessibleDescription(QString::fromStdString(form.AccessibleDescription));
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ToQColor(form.Color()));
    colors.setColor(QPalette::WindowText, ToQColor(form.Font().Color));
    setPalette(colors);
    ApplyFont();
    // The form tells of each control by its kind, in creation order: each later widget lies on
    // top of those before.
    form.SetView(this);
    PlaceOnScreen();
}

FormWindow::~FormWindow() {
    form_.SetView(nullptr);
}

void FormWindow::PlaceOnScreen() {
    const Bounds& bounds = form_.BoundsRect();
    outerSize_ = QSize(bounds.Width, bounds.Height);
    resize(outerSize_);  // until the window manager's frame is known
    // The stored position may start the window partly off the screen, which not every
    // platform allows: keep it inside the screen's available area.
    QPoint topLeft(bounds.Left, bounds.Top);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::clamp(topLeft.x(), area.left(),
                                std::max(area.left(), area.right() + 1 - bounds.Width)));
        topLeft.setY(std::clamp(topLeft.y(), area.top(),
                                std::max(area.top(), area.bottom() + 1 - bounds.Height)));
    }
    move(topLeft);
}

void FormWindow::ApplyFont() {
    const TFont& stored = form_.Font();
    if (stored.Name.empty()) return;  // no stored font: the desktop's own
    const QFont font = WindowFont(stored);
    const QString family = font.family();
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
}

void FormWindow::Adopt(TControl& control, QWidget* view) {
    view->setObjectName(QString::fromStdString(control.Name));
    view->setAccessibleName(QString::fromStdString(control.AccessibleName));
    views_[&control] = view;
}

void FormWindow::AddLabel(TLabel& label) {
    Adopt(label, new LabelView(label, this));
}

void FormWindow::AddButton(TButton& button) {
    Adopt(button, new ButtonView(button, this));
}

void FormWindow::AddPaintBox(TPaintBox& box) {
    Adopt(box, new PaintBoxView(box, this));
}

void FormWindow::LabelChanged(TLabel& label) {
    auto* view = static_cast<LabelView*>(ViewOf(&label));
    if (label.FocusControl && !view->buddy()) view->setBuddy(ViewOf(label.FocusControl));
    view->Update();
    view->setVisible(label.Visible());
}

void FormWindow::ButtonChanged(TButton& button) {
    auto* view = static_cast<ButtonView*>(ViewOf(&button));
    view->Update();
    view->setVisible(button.Visible());
}

void FormWindow::PaintBoxChanged(TPaintBox& box) {
    auto* view = static_cast<PaintBoxView*>(ViewOf(&box));
    view->Update();
    view->setVisible(box.Visible());
}

void FormWindow::FocusChanged(TControl* control) {
    // With no control focused the window itself takes the focus, so that a key meant for a
    // control that has just hidden itself reaches no other one.
    QWidget* focus = control ? ViewOf(control) : this;
    focus->setFocus(Qt::OtherFocusReason);
}

void FormWindow::PaintBoxDrawn(TPaintBox& box) {
    static_cast<PaintBoxView*>(ViewOf(&box))->PresentLater();
}

void FormWindow::Closed() {
    close();
}

bool FormWindow::focusNextPrevChild(bool next) {
    form_.KeyDown(Key::Tab, next ? 0u : unsigned{kShift}, false);
    return true;
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (form_.Focused() || !SendKey(form_, *event)) QWidget::keyPressEvent(event);
}

void FormWindow::keyReleaseEvent(QKeyEvent* event) {
    if (form_.Focused() || !SendKey(form_, *event)) QWidget::keyReleaseEvent(event);
}

void FormWindow::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    form_.FocusMoved(nullptr);
}

bool FormWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) form_.Activate();
    return QWidget::event(event);
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    windowHandle()->installEventFilter(this);
    // Some platforms (an X server without a window manager, for one) never activate a window;
    // the form's showing runs its activation once all the same.
    form_.Show();
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    // The stored size is the outer one, frame included; the frame is known once the window
    // manager has put it around the window, by its first expose.
    if (!framed_ && watched == windowHandle() && event->type() == QEvent::Expose) {
        framed_ = true;
        const QSize frame = frameGeometry().size() - size();
        if (!frame.isNull()) resize(outerSize_ - frame);
    }
    return false;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The close box, the system menu, Alt+F4: the form decides what its closing ends.
    form_.Close();
}
