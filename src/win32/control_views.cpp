#include "win32/control_views.h"

#include <oleacc.h>

#include <algorithm>

#include "form_core/form.h"
#include "win32/application.h"
#include "win32/button_icons.h"
#include "win32/form_window.h"
#include "win32/wide_text.h"

ControlView::ControlView(TControl& control, FormWindow& window, const wchar_t* windowClass,
                         DWORD style)
    : control_(control), window_(window) {
    const Bounds& bounds = control.BoundsRect();
    // Each sibling clips the ones under it, so that "Старт" covers "Пауза" wholly.
    handle_ = CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | style, bounds.Left,
                              bounds.Top, bounds.Width, bounds.Height, window.Handle(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    // Each later control on top of the ones made before it.
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(window.Font()), FALSE);
    place_ = {bounds.Left, bounds.Top, bounds.Left + bounds.Width, bounds.Top + bounds.Height};
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    classProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclassed)));
    if (!control.AccessibleName.empty()) {
        accessible_.Name = [&control] { return control.AccessibleName; };
    }
}

ControlView::~ControlView() {
    if (!IsWindow(handle_)) return;
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProcedure_));
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
}

void ControlView::Update() {
    const Bounds& bounds = control_.BoundsRect();
    Place(bounds.Width, bounds.Height);
    ShowVisibility();
}

void ControlView::ShowVisibility() {
    if (shown_ == control_.Visible()) return;
    shown_ = control_.Visible();
    ShowWindow(handle_, shown_ ? SW_SHOWNA : SW_HIDE);
}

void ControlView::Place(int width, int height) {
    const Bounds& bounds = control_.BoundsRect();
    const RECT place{bounds.Left, bounds.Top, bounds.Left + width, bounds.Top + height};
    if (EqualRect(&place, &place_)) return;
    place_ = place;
    SetWindowPos(handle_, nullptr, bounds.Left, bounds.Top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ControlView::ShowText(const std::wstring& text) {
    if (text == text_) return;
    text_ = text;
    SetWindowTextW(handle_, text.c_str());
}

LRESULT ControlView::Message(UINT message, WPARAM w, LPARAM l) {
    if (message == WM_GETOBJECT) {
        bool handled = false;
        const LRESULT answer = AnswerGetObject(handle_, accessible_, w, l, handled);
        if (handled) return answer;
    }
    return Default(message, w, l);
}

LRESULT ControlView::Default(UINT message, WPARAM w, LPARAM l) {
    return CallWindowProcW(classProcedure_, handle_, message, w, l);
}

LRESULT CALLBACK ControlView::Subclassed(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<ControlView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, w, l);
    return self->Message(message, w, l);
}

LabelView::LabelView(TLabel& label, FormWindow& window)
    : ControlView(label, window, L"OrreryLabel", 0), label_(label), dc_(GetDC(Handle())) {
    SelectObject(dc_, window.Font());
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // A window of the program's own class, which the system takes for a client area.
    accessible_.Role = ROLE_SYSTEM_STATICTEXT;
    // A label named by another's caption (the day label) has its own text, the day, as value.
    if (!label.AccessibleName.empty()) accessible_.Value = [&label] { return label.Caption(); };
}

void LabelView::RegisterClass(HINSTANCE instance) {
    WNDCLASSEXW labelClass{};
    labelClass.cbSize = sizeof labelClass;
    labelClass.style = CS_OWNDC;
    labelClass.lpfnWndProc = DefWindowProcW;
    labelClass.hInstance = instance;
    labelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    labelClass.lpszClassName = L"OrreryLabel";
    RegisterClassExW(&labelClass);
}

void LabelView::Update() {
    // The form sizes the label to its text, measured by the application in the same font.
    caption_ = Widen(label_.Caption());
    background_ = Window().ColorRef(label_.Color());
    ControlView::Update();
    // Drawn at once, where it shows, rather than through a repaint asked for.
    Draw();
}

void LabelView::Draw() {
    const RECT client{0, 0, label_.Width(), label_.Height()};
    SetTextColor(dc_, Window().ColorRef(Window().Form().Font().Color));
    SetBkColor(dc_, background_);
    // The text and its opaque background in one call, from the top left corner.
    ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &client, caption_.c_str(),
                static_cast<UINT>(caption_.size()), nullptr);
}

LRESULT LabelView::Message(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the painting fills the background with the text
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(Handle(), &paint);
            Draw();
            EndPaint(Handle(), &paint);
            return 0;
        }
        // Its text is the caption, kept here: setting the window's text on every tick would be
        // one more call to the window system.
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(caption_.size());
        case WM_GETTEXT: {
            if (w == 0) return 0;
            const std::size_t count = std::min<std::size_t>(caption_.size(), w - 1);
            auto* buffer = reinterpret_cast<wchar_t*>(l);
            caption_.copy(buffer, count);
            buffer[count] = L'\0';
            return static_cast<LRESULT>(count);
        }
        default:
            return ControlView::Message(message, w, l);
    }
}

ButtonView::ButtonView(TButton& button, FormWindow& window)
    : ControlView(button, window, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON), button_(button) {}

ButtonView::~ButtonView() {
    if (icon_) DestroyIcon(icon_);
}

void ButtonView::Update() {
    ControlView::Update();
    ShowText(Widen(button_.Caption()));
    // The picture beside the caption, drawn once for each picture the button is given.
    if (button_.Picture() != picture_) {
        picture_ = button_.Picture();
        const HICON made = picture_ ? MakeButtonIcon(*picture_, button_.Owner().Scale(kPictureSide),
                                                     Window().Application().Colors())
                                    : nullptr;
        SendMessageW(Handle(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(made));
        if (icon_) DestroyIcon(icon_);
        icon_ = made;
    }
    if (down_ == button_.Down()) return;
    down_ = button_.Down();
    SendMessageW(Handle(), BM_SETSTATE, down_, 0);
}

void ButtonView::Command(WORD code) {
    if (code == BN_CLICKED) button_.Click();
}

LRESULT ButtonView::Message(UINT message, WPARAM w, LPARAM l) {
    if (message == WM_SETFOCUS) {
        const LRESULT result = Default(message, w, l);
        button_.Owner().FocusMoved(&button_);
        return result;
    }
    return ControlView::Message(message, w, l);
}
