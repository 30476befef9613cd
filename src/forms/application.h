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
#include "forms/window_font.h"

class QApplication;
class QMessageBox;
class FormWindow;

/// Writes `message` to stderr as one line (newlines become spaces), after the program's name.
void PrintDiagnostic(const std::string& message);

/// The logical resolution of the primary screen, in pixels per inch.
int ScreenPixelsPerInch();

/// The program on Qt: the Qt application, the main window, the message loop and the error
/// report; the platform of its forms (the clock, the timers' wake-ups, the text measure, the
/// locale's separator, the end of the loop).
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
    /// becomes the main form, whose closing ends the loop. A form whose picture (its paint box's
    /// surface, by far the most it takes) cannot be had ends the program with one line and
    /// status 1.
    template <class Form>
    void CreateForm(Form*& reference) {
        std::unique_ptr<Form> form;
        try {
            form = std::make_unique<Form>(*this, ScreenPixelsPerInch());
        } catch (const std::bad_alloc&) {
            EndProgram("not enough memory for the window's picture");
        }
        reference = form.get();
        if (!MainForm()) SetMainForm(form.get());
        Adopt(std::move(form));
    }

    /// Shows the first form's window and runs the message loop until the main form closes;
    /// returns 0.
    int Run();

    std::chrono::nanoseconds Now() const override;
    void WakeAfter(TTimer& timer, std::optional<std::chrono::milliseconds> wait) override;
    std::string DecimalSeparator() const override;
    TextSize MeasureText(const TFont& font, const std::string& text) const override;

protected:
    /// The report's line on stderr.
    void WriteErrorLine(const std::string& message) override;
    /// An application-modal message box, shown without a nested loop: the handler that failed
    /// returns and the loop goes on.
    bool OpenReport(const std::string& message) override;
    /// Ends the loop with status 0.
    void Terminate() override;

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
    mutable TextMeasure measure_;
};

/// The one application object, set while a TApplication exists.
extern TApplication* Application;
