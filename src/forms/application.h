#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QMessageBox;
class TForm;

/// The sender of an event: the component whose event it is.
using TObject = QObject;
/// An event handler: called with the component that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

/// Calls `handler`, if one is set, under the standard error report: the FPU's fault flags are
/// cleared first and checked after; an exception or fault is reported and the event loop goes on.
void RaiseEvent(const TNotifyEvent& handler, TObject* sender);

/// Writes `message` to stderr as one line (newlines become spaces), after the program's name.
void PrintDiagnostic(const std::string& message);

/// The program: the Qt application, the main window, the message loop and the error report.
class TApplication {
public:
    /// Keeps the command line for Qt; nothing runs until Initialize.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    /// Sets up the FPU and the Qt application, with windows laid out in device pixels. Without a
    /// display to open, says so in one line on stderr and ends the program with status 1.
    void Initialize();

    /// Creates a form; the first one created becomes the main window.
    template <class Form>
    void CreateForm(Form*& reference) {
        reference = new Form();
        Adopt(reference);
    }

    /// Shows the main window and runs the message loop until the main window closes; returns 0.
    int Run();

    /// The main window, or null before CreateForm.
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    /// The standard error report: one line on stderr, and a modal message box unless one is
    /// already showing (a handler that fails on every tick must not stack dialogs).
    void ShowException(const std::string& message);

private:
    void Adopt(TForm* form);

    int& argc_;
    char** argv_;
    std::string platforms_;  ///< Qt's platform list; argv may point into it
    std::unique_ptr<QApplication> qt_;
    std::vector<std::unique_ptr<TForm>> forms_;
    QPointer<QMessageBox> report_;
};

/// The one application object, set while a TApplication exists.
extern TApplication* Application;
