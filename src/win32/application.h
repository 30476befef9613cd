#pragma once

#include <windows.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form_core/form.h"
#include "form_core/platform.h"
#include "win32/fonts.h"

class FormWindow;

/// The program on Win32: the main window, the message loop and the standard error report; the
/// platform of its forms (the performance counter's clock, a window timer per TTimer, the user's
/// decimal symbol).
class TApplication : public FormPlatform {
public:
    explicit TApplication(HINSTANCE instance);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    /// Sets up the FPU, the common controls and the window that the timers post to.
    void Initialize();

    /// Creates a form for the screen's resolution and the window that shows it; the first one
    /// created becomes the main window.
    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>(*this, ScreenPixelsPerInch());
        reference = form.get();
        if (!MainForm()) SetMainForm(form.get());
        Adopt(std::move(form));
    }

    /// Shows the main window and runs the message loop until the main form closes; returns 0.
    int Run();

    HINSTANCE Instance() const { return instance_; }
    /// The system colours of the user's scheme, read again when it changes.
    const SystemColors& Colors() const { return colors_; }
    void ReadSystemColors();

    std::chrono::nanoseconds Now() const override;
    void WakeAfter(TTimer& timer, std::optional<std::chrono::milliseconds> wait) override;
    /// The decimal symbol of the user's regional settings: up to three characters.
    std::string DecimalSeparator() const override;
    TextSize MeasureText(const TFont& font, const std::string& text) const override;

    /// The system's resolution in pixels per inch, which the window is laid out for.
    static int ScreenPixelsPerInch();

    /// Whether a timer's tick is being handled: what it draws goes on the screen when it ends.
    bool Ticking() const { return ticking_; }

protected:
    /// The error's line: on standard error where there is one, and to a debugger.
    void WriteErrorLine(const std::string& message) override;
    /// The report's box: a modal message box, whose own loop goes on dispatching the ticks.
    bool OpenReport(const std::string& message) override;
    void Terminate() override;

private:
    struct Adopted {
        std::unique_ptr<TForm> form;
        std::unique_ptr<FormWindow> window;
    };
    void Adopt(std::unique_ptr<TForm> form);
    static LRESULT CALLBACK TimerWindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    /// Hands a key for the form's keyboard to it; true when the form used it.
    bool SendKey(const MSG& message);

    HINSTANCE instance_;
    HWND timerWindow_ = nullptr;
    LARGE_INTEGER frequency_{};
    // A window timer, repeating every Elapse ms from ArmedAt (the system keeps that schedule).
    struct Alarm {
        TTimer* Timer;
        UINT Elapse;
        std::chrono::nanoseconds ArmedAt;
    };
    std::map<UINT_PTR, Alarm> timers_;  // by the window timer's id
    UINT_PTR nextTimerId_ = 1;
    std::vector<Adopted> forms_;
    SystemColors colors_;
    mutable TextMeasure measure_;
    bool ticking_ = false;
};

/// The one application object, set while a TApplication exists.
extern TApplication* Application;
