#include "form_core/controls.h"

#include "form_core/form.h"

void TControl::SetBounds(int left, int top, int width, int height) {
    bounds_ = {owner_.Scale(left), owner_.Scale(top), owner_.Scale(width), owner_.Scale(height)};
    Changed();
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

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    Changed();
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    Changed();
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

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    Changed();
}

void TBitBtn::Click() {
    TButton::Click();
    if (kind_ == TBitBtnKind::bkClose) Owner().Close();
}
