#pragma once

#include <QRect>
#include <QWidget>
#include <initializer_list>
#include <string>
#include <vector>

#include "canvas/colors.h"
#include "forms/application.h"

/// v * numerator / denominator, rounded half away from zero: how a stored layout is scaled.
int MulDiv(int v, int numerator, int denominator);

/// The height of the window's text at a resolution: 13 pixels at 96 pixels per inch.
int TextHeightAt(int pixelsPerInch);

/// The logical resolution of the primary screen, in pixels per inch.
int ScreenPixelsPerInch();

/// A top-level window with a stored layout made for 96 pixels per inch (text height 13), scaled
/// to the screen it is created for.
class TForm : public QWidget {
public:
    /// An empty hidden window for a screen of `pixelsPerInch`.
    explicit TForm(int pixelsPerInch);

    /// A stored position or size in this window's device pixels.
    int Scale(int stored) const { return MulDiv(stored, textHeight_, 13); }
    /// A stored rectangle in this window's device pixels.
    QRect ScaledRect(int left, int top, int width, int height) const;

    /// Sets the window's outer rectangle (frame included) on the screen, from stored values.
    void SetBounds(int left, int top, int width, int height);
    void SetCaption(const std::string& caption);
    /// The background, shown wherever no control covers the window.
    void SetColor(TColor color);
    TColor Color() const { return color_; }
    /// The font of the window and of every control on it, `name` or the free font with its
    /// metrics that stands in for it, drawn without anti-aliasing; `height` is the stored
    /// character height (negative, as stored), `color` colours the labels' text. A font that is
    /// not installed gives way to the desktop's sans-serif, with one line on stderr.
    void SetFont(const std::string& name, int height, TColor color);
    /// The order in which Tab and the arrow keys move the focus (TabOrder 0, 1, ...).
    void SetTabOrder(std::initializer_list<QWidget*> controls);
    /// Moves the focus to the next (or previous) visible, enabled control in TabOrder, wrapping
    /// around; from no focused control, to the first (or last) one.
    void SelectNext(bool goForward);

    /// Closes the window; closing the main window ends the program.
    void Close() { close(); }

    /// Raised each time the window becomes the active window, and once on its first showing
    /// even where the platform does not activate it.
    TNotifyEvent OnActivate;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Tab and Shift+Tab, and the hiding of the focused control, which leaves the focus with
    /// the form itself instead of passing it on.
    bool focusNextPrevChild(bool next) override;

private:
    int textHeight_;
    std::vector<QWidget*> tabOrder_;
    TColor color_ = clBlack;
    QSize outerSize_;
    bool activated_ = false;
    bool framed_ = false;
};
