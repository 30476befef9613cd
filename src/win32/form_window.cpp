#include "win32/form_window.h"

#include <algorithm>
#include <cstdlib>

#include "form_core/paint_box.h"
#include "win32/application.h"
#include "win32/control_views.h"
#include "win32/fonts.h"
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

}  // namespace

FormWindow::FormWindow(TForm& form, TApplication& application)
    : form_(form), application_(application) {
    RegisterClasses(application.Instance());
    // The window's own background, under no control; WS_CLIPCHILDREN keeps it off them.
    background_ = CreateSolidBrush(ColorRef(form.Color()));
    font_ = CreateFormFont(form.Font());
    const Bounds& bounds = form.BoundsRect();
    handle_ = CreateWindowExW(0, kFormClass, Widen(form.Caption).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, bounds.Left, bounds.Top,
                              bounds.Width, bounds.Height, nullptr, nullptr, application.Instance(),
                              nullptr);
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
    // The form tells of each control by its kind, in creation order: each later window lies on
    // top of those before.
    form.SetView(this);
    PlaceOnScreen();
}

FormWindow::~FormWindow() {
    form_.SetView(nullptr);
    views_.clear();
    if (handle_) DestroyWindow(handle_);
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

COLORREF FormWindow::ColorRef(TColor color) const {
    const std::uint32_t pixel = ColorToPixel(color, application_.Colors());
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

void FormWindow::Show() {
    ShowWindow(handle_, SW_SHOWNORMAL);
    UpdateWindow(handle_);
    form_.Show();
}

void FormWindow::AddLabel(TLabel& label) {
    views_[&label] = std::make_unique<LabelView>(label, *this);
}

void FormWindow::AddButton(TButton& button) {
    views_[&button] = std::make_unique<ButtonView>(button, *this);
}

void FormWindow::AddPaintBox(TPaintBox& box) {
    auto view = std::make_unique<PaintBoxView>(box, *this);
    paintBoxes_.push_back(view.get());
    views_[&box] = std::move(view);
}

void FormWindow::LabelChanged(TLabel& label) {
    ViewOf<LabelView>(label).Update();
}

void FormWindow::ButtonChanged(TButton& button) {
    ViewOf<ButtonView>(button).Update();
}

void FormWindow::PaintBoxChanged(TPaintBox& box) {
    ViewOf<PaintBoxView>(box).Update();
}

void FormWindow::FocusChanged(TControl* control) {
    // With no control focused the window itself takes the focus, so that a key meant for a
    // control that has just hidden itself reaches no other one.
    SetFocus(control ? views_.at(control)->Handle() : handle_);
}

void FormWindow::PaintBoxDrawn(TPaintBox& box) {
    ViewOf<PaintBoxView>(box).Drawn(application_.Ticking());
}

void FormWindow::PresentDrawn() {
    for (PaintBoxView* box : paintBoxes_) box->PresentDrawn();
}

void FormWindow::Closed() {
    DestroyWindow(handle_);
}

ControlView* FormWindow::ViewOf(HWND child) const {
    for (const auto& [control, view] : views_) {
        if (view->Handle() == child) return view.get();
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
            for (TControl* control : form_.Controls()) form_.ControlChanged(*control);
            break;
        case WM_CLOSE:
            // The close box, the system menu and Alt+F4; the main form's ends the program.
            form_.Close();
            return 0;
        case WM_DESTROY:
            handle_ = nullptr;
            return 0;
        default:
            break;
    }
    return DefWindowProcW(handle_, message, w, l);
}
