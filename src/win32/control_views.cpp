#include "win32/control_views.h"

#include <commctrl.h>

#include "form_core/form.h"
#include "win32/accessibility.h"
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
    SetWindowSubclass(handle_, Subclassed, 0, reinterpret_cast<DWORD_PTR>(this));
}

ControlView::~ControlView() {
    RemoveWindowSubclass(handle_, Subclassed, 0);
    DestroyWindow(handle_);
}

void ControlView::Update() {
    const Bounds& bounds = control_.BoundsRect();
    Place(bounds.Width, bounds.Height);
    const bool shown = IsWindowVisible(handle_) != FALSE;
    if (shown != control_.Visible()) ShowWindow(handle_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
}

void ControlView::Place(int width, int height) {
    const Bounds& bounds = control_.BoundsRect();
    RECT now;
    GetWindowRect(handle_, &now);
    MapWindowPoints(HWND_DESKTOP, window_.Handle(), reinterpret_cast<POINT*>(&now), 2);
    if (now.left == bounds.Left && now.top == bounds.Top && now.right - now.left == width &&
        now.bottom - now.top == height) {
        return;
    }
    SetWindowPos(handle_, nullptr, bounds.Left, bounds.Top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT ControlView::Message(UINT message, WPARAM w, LPARAM l) {
    if (message == WM_GETOBJECT) {
        bool handled = false;
        const LRESULT answer = AnswerGetObject(handle_, control_, w, l, handled);
        if (handled) return answer;
    }
    return Default(message, w, l);
}

LRESULT ControlView::Default(UINT message, WPARAM w, LPARAM l) {
    return DefSubclassProc(handle_, message, w, l);
}

LRESULT CALLBACK ControlView::Subclassed(HWND, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                         DWORD_PTR self) {
    return reinterpret_cast<ControlView*>(self)->Message(message, w, l);
}

LabelView::LabelView(TLabel& label, FormWindow& window)
    : ControlView(label, window, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX), label_(label) {}

LabelView::~LabelView() {
    if (background_) DeleteObject(background_);
}

void LabelView::Update() {
    const std::wstring caption = Widen(label_.Caption());
    wchar_t shown[256] = {};
    GetWindowTextW(Handle(), shown, 256);
    if (caption != shown) SetWindowTextW(Handle(), caption.c_str());
    // A label's size follows its text; only its place is stored. An empty one is measured as one
    // space, so that it keeps a small visible size.
    const SIZE size = Window().TextSize(caption.empty() ? L" " : caption);
    ControlView::Update();
    Place(size.cx, size.cy);
    const COLORREF color = Window().ColorRef(label_.Color());
    if (!background_ || color != backgroundColor_) {
        if (background_) DeleteObject(background_);
        background_ = CreateSolidBrush(color);
        backgroundColor_ = color;
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

HBRUSH LabelView::Colors(HDC dc) {
    SetTextColor(dc, Window().ColorRef(Window().Form().Font().Color));
    SetBkColor(dc, backgroundColor_);
    return background_;
}

ButtonView::ButtonView(TButton& button, FormWindow& window)
    : ControlView(button, window, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON), button_(button) {}

void ButtonView::Update() {
    ControlView::Update();
    const std::wstring caption = Widen(button_.Caption());
    wchar_t shown[256] = {};
    GetWindowTextW(Handle(), shown, 256);
    if (caption != shown) SetWindowTextW(Handle(), caption.c_str());
    const bool down = (SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    if (down != button_.Down()) SendMessageW(Handle(), BM_SETSTATE, button_.Down(), 0);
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
