#pragma once

#include <windows.h>

#include "form_core/controls.h"

class FormWindow;

/// The native child window that shows a control of a form, made in creation order so that each
/// later one lies on top.
class ControlView {
public:
    ControlView(TControl& control, FormWindow& window, const wchar_t* windowClass, DWORD style);
    virtual ~ControlView();
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    HWND Handle() const { return handle_; }
    TControl& Control() const { return control_; }

    /// Shows what the control holds now: its place, visibility and what its kind adds.
    virtual void Update();
    /// A notification that the control's window sent its parent (WM_COMMAND).
    virtual void Command(WORD) {}

protected:
    /// The window's messages, before the class's own procedure.
    virtual LRESULT Message(UINT message, WPARAM w, LPARAM l);
    LRESULT Default(UINT message, WPARAM w, LPARAM l);
    void Place(int width, int height);
    FormWindow& Window() const { return window_; }

private:
    static LRESULT CALLBACK Subclassed(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                       DWORD_PTR self);

    TControl& control_;
    FormWindow& window_;
    HWND handle_;
};

/// A label: a STATIC control in the window's font, sized to its text by that font, on a
/// background of its own colour.
class LabelView : public ControlView {
public:
    LabelView(TLabel& label, FormWindow& window);
    ~LabelView() override;

    void Update() override;
    /// The colours of WM_CTLCOLORSTATIC: the text's and the background's; returns the brush.
    HBRUSH Colors(HDC dc);

private:
    TLabel& label_;
    HBRUSH background_ = nullptr;
    COLORREF backgroundColor_ = 0;
};

/// A button: a native BUTTON, themed by the common controls, whose keys go to the form's
/// keyboard and whose click raises the control's.
class ButtonView : public ControlView {
public:
    ButtonView(TButton& button, FormWindow& window);

    void Update() override;
    void Command(WORD code) override;

protected:
    LRESULT Message(UINT message, WPARAM w, LPARAM l) override;

private:
    TButton& button_;
};
