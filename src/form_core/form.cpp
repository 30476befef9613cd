#include "form_core/form.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "form_core/paint_box.h"
#include "form_core/platform.h"

int ScaleRounded(int v, int numerator, int denominator) {
    const std::int64_t product = std::int64_t{v} * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t rounded =
        (product < 0 ? product - half : product + half) / std::int64_t{denominator};
    return static_cast<int>(rounded);
}

int TextHeightAt(int pixelsPerInch) {
    return ScaleRounded(13, pixelsPerInch, 96);
}

std::string StandInFont(const std::string& name) {
    // MS Sans Serif was a bitmap font that free systems do not have; Liberation Sans, with
    // Arial's metrics, measures the captions within a pixel at the same height.
    return name == "MS Sans Serif" ? "Liberation Sans" : name;
}

TForm::TForm(FormPlatform& platform, int pixelsPerInch)
    : platform_(platform), textHeight_(TextHeightAt(pixelsPerInch)) {}

// The components go before anything else of the form: a timer tells the platform as it goes.
TForm::~TForm() {
    components_.clear();
    if (platform_.MainForm() == this) platform_.SetMainForm(nullptr);
}

void TForm::SetView(FormView* view) {
    view_ = view;
    if (!view_) return;
    for (TControl* control : controls_) control->AddTo(*view_);
    for (TControl* control : controls_) control->ShowOn(*view_);
}

void TForm::SetBounds(int left, int top, int width, int height) {
    bounds_ = {Scale(left), Scale(top), Scale(width), Scale(height)};
}

void TForm::SetFont(const std::string& name, int height, TColor color) {
    font_ = {name, Scale(std::abs(height)), color};
    for (TControl* control : controls_) {
        if (auto* label = dynamic_cast<TLabel*>(control)) label->FitText();
    }
}

void TForm::SetTabOrder(std::initializer_list<TControl*> controls) {
    tabOrder_.assign(controls);
}

void TForm::SelectNext(bool goForward) {
    const auto count = static_cast<int>(tabOrder_.size());
    const auto focused = std::find(tabOrder_.begin(), tabOrder_.end(), focused_);
    int index = goForward ? -1 : count;  // from no focused control: the first, or the last
    if (focused != tabOrder_.end()) index = static_cast<int>(focused - tabOrder_.begin());
    for (int step = 0; step < count; ++step) {
        index = (index + (goForward ? 1 : count - 1)) % count;
        TControl* control = tabOrder_[static_cast<std::size_t>(index)];
        if (control->Visible()) {
            FocusMoved(control);
            return;
        }
    }
}

void TForm::FocusMoved(TControl* control) {
    if (control && !control->TakesFocus()) return;
    if (control == focused_) return;
    TControl* left = focused_;
    focused_ = control;
    if (auto* button = dynamic_cast<TButton*>(left)) button->SetDown(false);
    if (view_) view_->FocusChanged(focused_);
}

bool TForm::KeyDown(Key key, unsigned modifiers, bool repeat) {
    if (key == Key::Tab) {
        // Tab with Ctrl, Alt or Meta belongs to the desktop, not to the window.
        if (modifiers & (kControl | kAlt | kMeta)) return false;
        SelectNext(!(modifiers & kShift));
        return true;
    }
    auto* button = dynamic_cast<TButton*>(focused_);
    if (!button) return false;
    switch (key) {
        case Key::Enter:
            // Enter clicks the focused button at once, each time it comes, and only alone.
            if (modifiers == 0) button->Click();
            return true;
        case Key::Right:
        case Key::Down:
            SelectNext(true);
            return true;
        case Key::Left:
        case Key::Up:
            SelectNext(false);
            return true;
        case Key::Space:
            if (!repeat) button->SetDown(true);
            return true;
        default:
            return false;
    }
}

bool TForm::KeyUp(Key key, bool repeat) {
    auto* button = dynamic_cast<TButton*>(focused_);
    if (key != Key::Space || repeat || !button || !button->Down()) return false;
    button->SetDown(false);
    button->Click();
    return true;
}

void TForm::Show() {
    if (!focused_) SelectNext(true);
    if (!activated_) Activate();
}

void TForm::Activate() {
    activated_ = true;
    RaiseEvent(platform_, OnActivate, this);
}

void TForm::Close() {
    if (closed_) return;
    closed_ = true;
    if (view_) view_->Closed();
    if (platform_.MainForm() == this) platform_.Terminate();
}

void TForm::ControlChanged(TControl& control) {
    if (view_) control.ShowOn(*view_);
}

void TForm::PaintBoxDrawn(TPaintBox& box) {
    if (view_) view_->PaintBoxDrawn(box);
}
