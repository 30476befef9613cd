#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "form_core/form.h"

class ControlView;
class TApplication;

/// The window of a form: a top-level window at the form's stored outer size and position (kept
/// on the screen), in the form's colour and font, with a native child window for each control.
/// It shows what the form holds, as the form tells it, and hands the form its clicks, focus,
/// activation, repaints and the desktop's colour changes.
class FormWindow : public FormView {
public:
    /// A hidden window for `form`, which must outlive it; closing the main window ends the loop.
    FormWindow(TForm& form, TApplication& application, bool mainWindow);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    HWND Handle() const { return handle_; }
    TForm& Form() const { return form_; }
    TApplication& Application() const { return application_; }
    HFONT Font() const { return font_; }
    /// The size of `text` in the window's font: its width and the font's line height.
    SIZE TextSize(const std::wstring& text) const;
    /// A colour of the form as GDI's COLORREF, a system colour from the user's scheme.
    COLORREF ColorRef(TColor color) const;

    /// Shows the window: its first painting and, if the platform does not, its activation.
    void Show();

    /// Puts on the screen what the paint boxes drew during a tick.
    void PresentDrawn();

    void ControlChanged(TControl& control) override;
    void FocusChanged(TControl* control) override;
    void PaintBoxDrawn(TPaintBox& box) override;
    void Closed() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT Message(UINT message, WPARAM w, LPARAM l);
    ControlView* ViewOf(HWND child) const;
    void PlaceOnScreen();

    TForm& form_;
    TApplication& application_;
    bool main_;
    HWND handle_ = nullptr;
    HFONT font_ = nullptr;
    HDC measure_ = nullptr;
    int lineHeight_ = 0;
    HBRUSH background_ = nullptr;
    std::map<const TControl*, std::unique_ptr<ControlView>> views_;
};
