#pragma once

#include <QSize>
#include <QWidget>
#include <map>

#include "form_core/form.h"

class QKeyEvent;
class TPaintBox;

/// Hands a key press or release to `form`'s keyboard; true when the form used it.
bool SendKey(TForm& form, const QKeyEvent& event);

/// The window of a form: a top-level Qt widget at the form's stored layout, scaled to the screen
/// it is made for, with a widget for each control. It shows what the form holds, as the form
/// tells it, and hands the form its keys, clicks, focus, activation and repaints.
class FormWindow : public QWidget, public FormView {
public:
    /// A hidden window for `form`, which must outlive it.
    explicit FormWindow(TForm& form);
    ~FormWindow() override;

    TForm& Form() const { return form_; }
    /// The widget that shows `control`.
    QWidget* ViewOf(const TControl* control) const { return views_.at(control); }

    void AddLabel(TLabel& label) override;
    void AddButton(TButton& button) override;
    void AddPaintBox(TPaintBox& box) override;
    void LabelChanged(TLabel& label) override;
    void ButtonChanged(TButton& button) override;
    void PaintBoxChanged(TPaintBox& box) override;
    void FocusChanged(TControl* control) override;
    void PaintBoxDrawn(TPaintBox& box) override;
    void Closed() override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Tab and Shift+Tab, which the form's keyboard moves the focus for.
    bool focusNextPrevChild(bool next) override;
    /// Keys while the form itself has the focus, on no control.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    /// The form's font, or the free font with its metrics that stands in for it, drawn without
    /// anti-aliasing. A font that is not installed gives way to the desktop's sans-serif, with
    /// one line on stderr.
    void ApplyFont();
    void PlaceOnScreen();
    /// Names `view` after `control` and keeps it as the control's widget.
    void Adopt(TControl& control, QWidget* view);

    TForm& form_;
    std::map<const TControl*, QWidget*> views_;
    QSize outerSize_;
    bool framed_ = false;
};
