#pragma once

#include <chrono>
#include <optional>
#include <string>

class TForm;
class TTimer;
struct TFont;

/// The size of a text in a font, in device pixels: the width of its advances and the height of
/// a line (whole pixels above the baseline and whole pixels below it).
struct TextSize {
    int Width = 0;
    int Height = 0;
};

/// What the form core asks of the toolkit beneath it: the time, a timer's wake-up, the error
/// report's line and box, the size of a text, the end of the program and the user's decimal
/// separator. The desktop's Qt application, the page and the Windows program each provide one;
/// the tests a fake one that they drive.
///
/// The rules that every toolkit would otherwise decide for itself live here and in the form,
/// once: the first form made the main one (`SetMainForm`) ends the program when it closes
/// (`Terminate`), and the standard error report shows one box at a time (`ShowException`).
class FormPlatform {
public:
    virtual ~FormPlatform() = default;

    /// A monotonic clock, from any fixed start.
    virtual std::chrono::nanoseconds Now() const = 0;
    /// Calls `timer.Wake()` once `wait` has passed, in place of the timer's earlier request;
    /// nothing: no call at all. A toolkit that cannot wait that long may call it earlier.
    virtual void WakeAfter(TTimer& timer, std::optional<std::chrono::milliseconds> wait) = 0;
    /// The decimal separator of the user's locale, UTF-8, whole: one character or several.
    virtual std::string DecimalSeparator() const = 0;
    /// The size of `text` (UTF-8, never empty) drawn in `font` as the toolkit draws a label's
    /// text. The form sizes its labels by it.
    virtual TextSize MeasureText(const TFont& font, const std::string& text) const = 0;

    /// The standard error report of an error that a handler raised: its line always, and the
    /// report's box unless one is open already (a handler that fails on every tick must not
    /// stack dialogs).
    void ShowException(const std::string& message);
    /// The toolkit closed the box that OpenReport left open.
    void ReportClosed() { reportOpen_ = false; }

    /// The form whose closing ends the program, or none.
    TForm* MainForm() const { return mainForm_; }
    /// Makes `form` the main one (the application makes its first form so); null: none.
    void SetMainForm(TForm* form) { mainForm_ = form; }

protected:
    /// The error's one line where the program's messages go: stderr, the console.
    virtual void WriteErrorLine(const std::string& message) = 0;
    /// Shows the report's box for `message`. True when the box stays open after the call: the
    /// toolkit then calls ReportClosed once the user has closed it. A box that is modal within
    /// the call (the ticks going on in its loop) returns false once closed; a toolkit without
    /// a box returns false at once. While a box is open no other one is asked for.
    virtual bool OpenReport(const std::string& message) = 0;
    /// Ends the program's message loop with status 0: the main form has closed.
    virtual void Terminate() = 0;

private:
    friend class TForm;
    bool reportOpen_ = false;
    TForm* mainForm_ = nullptr;
};
