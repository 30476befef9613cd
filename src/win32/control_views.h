#pragma once

#include <windows.h>

#include <string>

#include "form_core/button_pictures.h"
#include "form_core/controls.h"
#include "win32/accessibility.h"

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

    /// Shows what the control holds now: its place, visibility and what its kind adds.
    virtual void Update();
    /// Shows or hides the window as the control is.
    void ShowVisibility();
    /// A notification that the control's window sent its parent (WM_COMMAND).
    virtual void Command(WORD) {}

protected:
    /// The window's messages, before the class's own procedure.
    virtual LRESULT Message(UINT message, WPARAM w, LPARAM l);
    LRESULT Default(UINT message, WPARAM w, LPARAM l);
    void Place(int width, int height);
    /// Sets the window's text where it differs from what it shows.
    void ShowText(const std::wstring& text);
    FormWindow& Window() const { return window_; }

    /// What MSAA clients read of the control beyond its window: its name, where it has one other
    /// than its text; a kind's view adds its role and the rest.
    AccessibleFacts accessible_;

private:
    // The window's procedure in place of its class's, which it calls. Not the common controls'
    // subclassing: under Wine that looks up a window property on every message.
    static LRESULT CALLBACK Subclassed(HWND window, UINT message, WPARAM w, LPARAM l);

    TControl& control_;
    FormWindow& window_;
    HWND handle_;
    WNDPROC classProcedure_;
    // What the window shows, kept here rather than asked of it again on every change.
    RECT place_{};
    bool shown_ = false;
    std::wstring text_;
};

/// A label: a window of its own class that draws its text in the window's font on a background
/// of its own colour, at the size the form gives it (its text's, measured in that font). It keeps
/// its device context, the font chosen in it once: under Wine a STATIC, which chooses it anew in
/// every painting, costs the X server's font settings read again each time, and the day label is
/// painted on every tick.
class LabelView : public ControlView {
public:
    LabelView(TLabel& label, FormWindow& window);

    /// Registers the window class; once, before the first view.
    static void RegisterClass(HINSTANCE instance);

    void Update() override;

protected:
    LRESULT Message(UINT message, WPARAM w, LPARAM l) override;

private:
    void Draw();

    TLabel& label_;
    HDC dc_;  // the window's own (CS_OWNDC), with the font chosen
    COLORREF background_ = 0;
    std::wstring caption_;
};

/// A button: a native BUTTON, themed by the common controls, whose keys go to the form's
/// keyboard and whose click raises the control's.
class ButtonView : public ControlView {
public:
    ButtonView(TButton& button, FormWindow& window);
    ~ButtonView() override;

    void Update() override;
    void Command(WORD code) override;

protected:
    LRESULT Message(UINT message, WPARAM w, LPARAM l) override;

private:
    TButton& button_;
    bool down_ = false;
    const ButtonPicture* picture_ = nullptr;
    HICON icon_ = nullptr;
};
