#pragma once

#include <QPointer>
#include <QTimer>
#include <chrono>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "form_core/form.h"
#include "form_core/platform.h"
#include "forms/program_end.h"

class QApplication;
class QMessageBox;
class FormWindow;

/// Writes `message` to stderr as one line (newlines become spaces), after the program's name.
void PrintDiagnostic(const std::string& message);

/// The logical resolution of the primary screen, in pixels per inch.
int ScreenPixelsPerInch();

/// The program on Qt: the Qt application, the main window, the message loop and the error
/// report; the platform of its forms (the clock, the timers' wake-ups, the locale's separator).
class TApplication : public FormPlatform {
public:
    /// Keeps the command line for Qt; nothing runs until Initialize.
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    /// Sets up the FPU and the Qt application, with windows laid out in device pixels. Without a
    /// display to open, says so in one line on stderr and ends the program with status 1.
    void Initialize();

    /// Creates a form for the primary screen and the window that shows it; the first one created
    /// becomes the main window. A form whose picture (its paint box's surface, by far the most
    /// it takes) cannot be had ends the program with one line and status 1.
    template <class Form>
    void CreateForm(Form*& reference) {
        std::unique_ptr<Form> form;
        try {
            form = std::make_unique<Form>(*this, ScreenPixelsPerInch());
        } catch (const std::bad_alloc&) {
            EndProgram("not enough memory for the window's picture");
        }
        reference = form.get();
        Adopt(std::move(form));
    }

    /// Shows the main window and runs the message loop until the main window closes; returns 0.
    int Run();

    /// The main form, or null before CreateForm.
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().form.get(); }

    std::chrono::nanoseconds Now() const override;
    void WakeAfter(TTimer& timer, std::optional<std::chrono::milliseconds> wait) override;
    /// The standard error report: one line on stderr, and a modal message box unless one is
    /// already showing (a handler that fails on every tick must not stack dialogs).
    void ShowException(const std::string& message) override;
    std::string DecimalSeparator() const override;

private:
    struct Adopted {
        std::unique_ptr<TForm> form;
        std::unique_ptr<FormWindow> window;
    };
    void Adopt(std::unique_ptr<TForm> form);

    int& argc_;
    char** argv_;
    std::string platforms_;  ///< Qt's platform list; argv may point into it
    std::unique_ptr<QApplication> qt_;
    // A timer's QTimer while a tick is due, a child of the Qt application. QTimer counts in int
    // milliseconds: a longer wait ends early and the timer waits again.
    std::map<const TTimer*, QTimer*> alarms_;
    std::vector<Adopted> forms_;
    QPointer<QMessageBox> report_;
};

/// The one application object, set while a TApplication exists.
extern TApplication* Application;
