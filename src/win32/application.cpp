#include "win32/application.h"

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>

#include "form_core/timer.h"
#include "fpu/fpu.h"
#include "win32/form_window.h"
#include "win32/keys.h"
#include "win32/wide_text.h"

TApplication* Application = nullptr;

TApplication::TApplication(HINSTANCE instance) : instance_(instance) {
    Application = this;
    // The clock runs from the start: a form's timer reads it when the form is made.
    QueryPerformanceFrequency(&frequency_);
}

TApplication::~TApplication() {
    forms_.clear();
    if (timerWindow_) DestroyWindow(timerWindow_);
    CoUninitialize();
    Application = nullptr;
}

void TApplication::Initialize() {
    InitFpu();
    // The accessible objects are handed to other processes through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    ReadSystemColors();
    // The timers post to a window of their own, which no form's messages reach.
    WNDCLASSEXW timerClass{};
    timerClass.cbSize = sizeof timerClass;
    timerClass.lpfnWndProc = TimerWindowProc;
    timerClass.hInstance = instance_;
    timerClass.lpszClassName = L"OrreryTimers";
    RegisterClassExW(&timerClass);
    timerWindow_ = CreateWindowExW(0, L"OrreryTimers", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   instance_, nullptr);
}

int TApplication::ScreenPixelsPerInch() {
    // The process is aware of the system's resolution (its manifest says so), so the screen's
    // device context gives the real one and the system stretches nothing.
    const HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch > 0 ? pixelsPerInch : 96;
}

void TApplication::ReadSystemColors() {
    const auto pixel = [](int index) {
        const COLORREF color = GetSysColor(index);
        return 0xFF000000u | GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
    };
    colors_.WindowText = pixel(COLOR_WINDOWTEXT);
    colors_.InactiveCaptionText = pixel(COLOR_INACTIVECAPTIONTEXT);
    colors_.Light3D = pixel(COLOR_3DLIGHT);
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    auto window = std::make_unique<FormWindow>(*form, *this);
    forms_.push_back({std::move(form), std::move(window)});
}

int TApplication::Run() {
    if (!forms_.empty()) forms_.front().window->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The form's keyboard decides Tab, the arrows, Enter and Space, not the controls' own.
        if (SendKey(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

bool TApplication::SendKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) return false;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    for (const Adopted& adopted : forms_) {
        if (adopted.window->Handle() != root) continue;
        const Key key = KeyOfVirtualKey(message.wParam);
        if (message.message == WM_KEYUP) return adopted.form->KeyUp(key, false);
        // Bit 30: the key was down before, so this press is the keyboard's repeat.
        const bool repeat = (message.lParam & (1 << 30)) != 0;
        return adopted.form->KeyDown(key, HeldModifiers(), repeat);
    }
    return false;
}

std::chrono::nanoseconds TApplication::Now() const {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    const auto perSecond = frequency_.QuadPart;
    const auto seconds = count.QuadPart / perSecond;
    const auto rest = count.QuadPart % perSecond;
    return std::chrono::seconds(seconds) +
           std::chrono::nanoseconds(rest * 1'000'000'000 / perSecond);
}

void TApplication::WakeAfter(TTimer& timer, std::optional<std::chrono::milliseconds> wait) {
    const auto armed = std::find_if(timers_.begin(), timers_.end(), [&](const auto& entry) {
        return entry.second.Timer == &timer;
    });
    if (!wait) {
        if (armed == timers_.end()) return;
        KillTimer(timerWindow_, armed->first);
        timers_.erase(armed);
        return;
    }
    // A window timer waits from 10 ms up to 2^31 - 1 ms; a longer wait ends early and the timer
    // waits again.
    const auto elapse = static_cast<UINT>(
        std::clamp<std::int64_t>(wait->count(), USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM));
    const std::chrono::nanoseconds now = Now();
    if (armed != timers_.end() && armed->second.Elapse == elapse) {
        // A running timer of the same period that fires within a millisecond of the wake-up asked
        // for is left to run: the system keeps the schedule, and a tick costs no new timer.
        const Alarm& alarm = armed->second;
        const std::chrono::nanoseconds period = std::chrono::milliseconds(elapse);
        const auto next = alarm.ArmedAt + period * ((now - alarm.ArmedAt) / period + 1);
        const auto gap = next - (now + *wait);
        if (gap < std::chrono::milliseconds(1) && gap > -std::chrono::milliseconds(1)) return;
    }
    UINT_PTR id = armed != timers_.end() ? armed->first : 0;
    if (!id) id = nextTimerId_++;
    timers_[id] = {&timer, elapse, now};
    SetTimer(timerWindow_, id, elapse, nullptr);
}

LRESULT CALLBACK TApplication::TimerWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_TIMER && Application) {
        const auto found = Application->timers_.find(w);
        if (found == Application->timers_.end()) return 0;
        TTimer& timer = *found->second.Timer;
        // A tick's frame goes on the screen as soon as the tick ends, with no message between.
        const bool outer = Application->ticking_;
        Application->ticking_ = true;
        timer.Wake();
        Application->ticking_ = outer;
        for (const Adopted& adopted : Application->forms_) adopted.window->PresentDrawn();
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

void TApplication::WriteErrorLine(const std::string& message) {
    const std::string line = "orrery: " + message + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    OutputDebugStringW(Widen(line).c_str());
}

bool TApplication::OpenReport(const std::string& message) {
    const HWND owner = forms_.empty() ? nullptr : forms_.front().window->Handle();
    MessageBoxW(owner, Widen(message).c_str(), L"Orrery", MB_OK | MB_ICONERROR);
    return false;
}

void TApplication::Terminate() {
    PostQuitMessage(0);
}

TextSize TApplication::MeasureText(const TFont& font, const std::string& text) const {
    return measure_.Measure(font, text);
}

std::string TApplication::DecimalSeparator() const {
    wchar_t symbol[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) <= 1) return ".";
    return Narrow(symbol);
}
