/*
 * Stores what the form's controls show and passes each change on to the view. A setter changes the
 * state first and then calls Changed, because the view reads the control as it stands; the form
 * hands the call back to ShowOn, which picks the view's call for that kind of control. Place and
 * Resize stay silent so that a caller can finish several steps and report once.
 */
#include "form_core/controls.h"

#include "form_core/form.h"
#include "form_core/platform.h"

void TControl::SetBounds(int left, int top, int width, int height) {
    Place(left, top, width, height);
    Changed();
}

void TControl::Place(int left, int top, int width, int height) {
    // Each value is rounded on its own: at text height 16, left 2 and width 2 both stay 2 and end
    // at 4, while a stored 4 scales to 5.
    bounds_ = {owner_.Scale(left), owner_.Scale(top), owner_.Scale(width), owner_.Scale(height)};
}

void TControl::Resize(int width, int height) {
    bounds_.Width = width;
    bounds_.Height = height;
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    // The focus leaves first, so that no view ever hides the control that has it.
    if (!visible && owner_.Focused() == this) owner_.FocusMoved(nullptr);
    visible_ = visible;
    Changed();
}

void TControl::Changed() {
    owner_.ControlChanged(*this);
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    // The stored width and height last only until FitText replaces them, and FitText also sends
    // the one notice.
    Place(left, top, width, height);
    FitText();
}

void TLabel::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    FitText();
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    Changed();
}

void TLabel::FitText() {
    // An empty label is measured as one space, so it keeps a small visible size.
    const TextSize size =
        Owner().Platform().MeasureText(Owner().Font(), caption_.empty() ? " " : caption_);
    Resize(size.Width, size.Height);
    Changed();
}

void TLabel::AddTo(FormView& view) {
    view.AddLabel(*this);
}

void TLabel::ShowOn(FormView& view) {
    view.LabelChanged(*this);
}

void TButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    Changed();
}

void TButton::SetDown(bool down) {
    if (down == down_) return;
    down_ = down;
    Changed();
}

void TButton::Click() {
    RaiseEvent(Owner().Platform(), OnClick, this);
}

void TButton::AddTo(FormView& view) {
    view.AddButton(*this);
}

void TButton::ShowOn(FormView& view) {
    view.ButtonChanged(*this);
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    Changed();
}

void TBitBtn::Click() {
    TButton::Click();
    // RaiseEvent reports a handler's exception instead of passing it on, so the form closes even
    // after a failed OnClick.
    if (kind_ == TBitBtnKind::bkClose) Owner().Close();
}
