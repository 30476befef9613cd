#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form_core/form.h"

class ControlView;
class PaintBoxView;
class TApplication;

/// The window of a form: a top-level window at the form's stored outer size and position (kept
/// on the screen), in the form's colour and font, with a native child window for each control.
/// It shows what the form holds, as the form tells it, and hands the form its clicks, focus,
/// activation, repaints and the desktop's colour changes.
class FormWindow : public FormView {
public:
    /// A hidden window for `form`, which must outlive it.
    FormWindow(TForm& form, TApplication& application);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    HWND Handle() const { return handle_; }
    TForm& Form() const { return form_; }
    TApplication& Application() const { return application_; }
    HFONT Font() const { return font_; }
    /// A colour of the form as GDI's COLORREF, a system colour from the user's scheme.
    COLORREF ColorRef(TColor color) const;

    /// Shows the window: its first painting and, if the platform does not, its activation.
    void Show();

    /// Puts on the screen what the paint boxes drew during a tick.
    void PresentDrawn();

    void AddLabel(TLabel& label) override;
    void AddButton(TButton& button) override;
    void AddPaintBox(TPaintBox& box) override;
    void LabelChanged(TLabel& label) override;
    void ButtonChanged(TButton& button) override;
    void PaintBoxChanged(TPaintBox& box) override;
    void FocusChanged(TControl* control) override;
    void PaintBoxDrawn(TPaintBox& box) override;
    void Closed() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT Message(UINT message, WPARAM w, LPARAM l);
    ControlView* ViewOf(HWND child) const;
    template <class View>
    View& ViewOf(const TControl& control) const {
        return static_cast<View&>(*views_.at(&control));
    }
    void PlaceOnScreen();

    TForm& form_;
    TApplication& application_;
    HWND handle_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH background_ = nullptr;
    std::map<const TControl*, std::unique_ptr<ControlView>> views_;
    std::vector<PaintBoxView*> paintBoxes_;
};
