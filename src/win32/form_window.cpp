#include "win32/form_window.h"

#include <algorithm>
#include <cstdlib>

#include "form_core/paint_box.h"
#include "win32/application.h"
#include "win32/control_views.h"
#include "win32/paint_box_view.h"
#include "win32/wide_text.h"

namespace {

constexpr const wchar_t* kFormClass = L"OrreryForm";

void RegisterClasses(HINSTANCE instance) {
    static bool registered = false;
    if (registered) return;
    registered = true;
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    formClass.lpfnWndProc = DefWindowProcW;
    formClass.hInstance = instance;
    formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The resources' icon, where the program has one.
    formClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    formClass.lpszClassName = kFormClass;
    RegisterClassExW(&formClass);
    LabelView::RegisterClass(instance);
    PaintBoxView::RegisterClass(instance);
}

std::unique_ptr<ControlView> MakeView(TControl& control, FormWindow& window) {
    if (auto* label = dynamic_cast<TLabel*>(&control)) {
        return std::make_unique<LabelView>(*label, window);
    }
    if (auto* button = dynamic_cast<TButton*>(&control)) {
        return std::make_unique<ButtonView>(*button, window);
    }
    if (auto* box = dynamic_cast<TPaintBox*>(&control)) {
        return std::make_unique<PaintBoxView>(*box, window);
    }
    return nullptr;
}

}  // namespace

FormWindow::FormWindow(TForm& form, TApplication& application, bool mainWindow)
    : form_(form), application_(application), main_(mainWindow) {
    RegisterClasses(application.Instance());
    // The window's own background, under no control; WS_CLIPCHILDREN keeps it off them.
    background_ = CreateSolidBrush(ColorRef(form.Color()));
    const TFont& stored = form.Font();
    // The stored font through GDI, by its character height (a negative height asks for that).
    font_ = CreateFontW(-stored.PixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, Widen(stored.Name).c_str());
    // Texts are measured in a memory context of the screen's with the font chosen once.
    measure_ = CreateCompatibleDC(nullptr);
    SelectObject(measure_, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measure_, &metrics);
    lineHeight_ = metrics.tmHeight;
    const Bounds& bounds = form.BoundsRect();
    handle_ = CreateWindowExW(0, kFormClass, Widen(form.Caption).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, bounds.Left, bounds.Top,
                              bounds.Width, bounds.Height, nullptr, nullptr, application.Instance(),
                              nullptr);
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
    for (TControl* control : form.Controls()) views_[control] = MakeView(*control, *this);
    for (TControl* control : form.Controls()) ControlChanged(*control);
    PlaceOnScreen();
    form.SetView(this);
}

FormWindow::~FormWindow() {
    form_.SetView(nullptr);
    views_.clear();
    if (handle_) DestroyWindow(handle_);
    DeleteDC(measure_);
    DeleteObject(font_);
    DeleteObject(background_);
}

void FormWindow::PlaceOnScreen() {
    // The stored position may start the window partly off the screen (-27 is left of it): keep
    // it inside the work area of the screen it is on.
    const Bounds& bounds = form_.BoundsRect();
    const HMONITOR monitor =
        MonitorFromPoint(POINT{bounds.Left, bounds.Top}, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT& area = info.rcWork;
    const int left = std::clamp<int>(bounds.Left, area.left,
                                     std::max<int>(area.left, area.right - bounds.Width));
    const int top =
        std::clamp<int>(bounds.Top, area.top, std::max<int>(area.top, area.bottom - bounds.Height));
    SetWindowPos(handle_, nullptr, left, top, bounds.Width, bounds.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE FormWindow::TextSize(const std::wstring& text) const {
    SIZE size{};
    GetTextExtentPoint32W(measure_, text.c_str(), static_cast<int>(text.size()), &size);
    size.cy = lineHeight_;
    return size;
}

COLORREF FormWindow::ColorRef(TColor color) const {
    const std::uint32_t pixel = ColorToPixel(color, application_.Colors());
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

void FormWindow::Show() {
    ShowWindow(handle_, SW_SHOWNORMAL);
    UpdateWindow(handle_);
    form_.Show();
}

void FormWindow::ControlChanged(TControl& control) {
    const auto found = views_.find(&control);
    if (found == views_.end() || !found->second) return;  // still being made
    found->second->Update();
}

void FormWindow::FocusChanged(TControl* control) {
    // With no control focused the window itself takes the focus, so that a key meant for a
    // control that has just hidden itself reaches no other one.
    const auto found = views_.find(control);
    SetFocus(found != views_.end() && found->second ? found->second->Handle() : handle_);
}

void FormWindow::PaintBoxDrawn(TPaintBox& box) {
    static_cast<PaintBoxView*>(views_.at(&box).get())->Drawn(application_.Ticking());
}

void FormWindow::PresentDrawn() {
    for (const auto& [control, view] : views_) {
        if (auto* box = dynamic_cast<PaintBoxView*>(view.get())) box->PresentDrawn();
    }
}

void FormWindow::Closed() {
    DestroyWindow(handle_);
}

ControlView* FormWindow::ViewOf(HWND child) const {
    for (const auto& [control, view] : views_) {
        if (view && view->Handle() == child) return view.get();
    }
    return nullptr;
}

LRESULT CALLBACK FormWindow::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, w, l);
    return self->Message(message, w, l);
}

LRESULT FormWindow::Message(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(handle_, &client);
            FillRect(reinterpret_cast<HDC>(w), &client, background_);
            return 1;
        }
        case WM_COMMAND:
            if (ControlView* view = ViewOf(reinterpret_cast<HWND>(l))) view->Command(HIWORD(w));
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(w) == WA_INACTIVE) return 0;
            form_.Activate();
            // The focus goes back to where the form has it, not to the window.
            FocusChanged(form_.Focused());
            return 0;
        case WM_SETFOCUS:
            // The system gives the window the focus (a click on it, its activation): a control
            // that the form has focused keeps it.
            if (form_.Focused()) FocusChanged(form_.Focused());
            return 0;
        case WM_SYSCOLORCHANGE:
            application_.ReadSystemColors();
            for (TControl* control : form_.Controls()) ControlChanged(*control);
            break;
        case WM_CLOSE:
            // The close box, the system menu and Alt+F4.
            form_.Close();
            return 0;
        case WM_DESTROY:
            handle_ = nullptr;
            if (main_) PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(handle_, message, w, l);
}
