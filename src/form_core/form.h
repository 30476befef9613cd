#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "canvas/colors.h"
#include "form_core/controls.h"
#include "form_core/dispatch.h"

class FormPlatform;
class TPaintBox;

/// v * numerator / denominator, rounded half away from zero: how a stored layout is scaled.
int ScaleRounded(int v, int numerator, int denominator);

/// The height of the window's text at a resolution: 13 pixels at 96 pixels per inch.
int TextHeightAt(int pixelsPerInch);

/// The free font that stands in for a font of the stored layout's platform.
std::string StandInFont(const std::string& name);

class TLabel;
class TButton;

/// What a form's view is told, while it happens, of what the user is to see: the one way the
/// core speaks to every view (the Qt window, the page, the Windows window).
///
/// Each control comes by its kind: a view makes what shows a label, a button or a paint box in
/// the call for that kind, and is told of each one's changes in the call for that kind again,
/// so no view asks a control's type. What a view shows is read from the control as it is now,
/// never remembered from an earlier call:
/// - a label: `BoundsRect()` (its size is its text's, measured by the platform), `Caption()`
///   in the form's `Font()`, `Color()` (its background), `Visible()`; `FocusControl`, the
///   control it is the caption of, for assistive technologies;
/// - a button: `BoundsRect()`, `Caption()`, `Picture()` (one table for every view, or none),
///   `Down()` (Space holds it), `Visible()`; the view hands it clicks (`Click`) and the focus
///   (`TForm::FocusMoved`), and the keys go to `TForm::KeyDown` and `KeyUp`;
/// - a paint box: `BoundsRect()` (its surface already of that size), `Visible()`; `Pixels()`,
///   the tiles to show from `TakeChangedTiles()` after `PaintBoxDrawn`; the view asks it to
///   `Paint` what the platform uncovers.
/// Every call comes on the thread of the form's events. A view may hand the form events from
/// within a call (a focus it moves comes back as `TForm::FocusMoved`, which does nothing for
/// the control already focused).
class FormView {
public:
    virtual ~FormView() = default;

    /// `TForm::SetView` tells the new view of every control in creation order, each later one
    /// on top of those before: first each control's Add call, then, once all are made, each
    /// one's Changed call, so that a label's FocusControl is made when its label is shown.
    virtual void AddLabel(TLabel& label) = 0;
    virtual void AddButton(TButton& button) = 0;
    virtual void AddPaintBox(TPaintBox& box) = 0;

    /// The label's place, size, caption, colour or visibility changed.
    virtual void LabelChanged(TLabel& label) = 0;
    /// The button's place, caption, picture, visibility or pressed state changed.
    virtual void ButtonChanged(TButton& button) = 0;
    /// The paint box's place, size or visibility changed; at a new size its surface is already
    /// the new one, and the old one's pixels are gone.
    virtual void PaintBoxChanged(TPaintBox& box) = 0;

    /// The focus moved to `control`, or to no control at all (null): the form itself has it.
    virtual void FocusChanged(TControl* control) = 0;
    /// Something was drawn on `box`; its TakeChangedTiles says where, once the running handler
    /// has returned.
    virtual void PaintBoxDrawn(TPaintBox& box) = 0;
    /// The form was closed: the view hides it. The main form's closing then ends the program
    /// through the platform (`FormPlatform::Terminate`); the view decides nothing of that.
    virtual void Closed() = 0;
};

/// The keys that the form's keyboard knows; Other is any other one.
enum class Key { Tab, Enter, Space, Left, Right, Up, Down, Escape, Other };

/// The modifiers held with a key, as a set of bits.
enum KeyModifier : unsigned { kShift = 1, kControl = 2, kAlt = 4, kMeta = 8 };

/// The window's font: its stored name, the height of its characters in device pixels and the
/// colour of the labels' text.
struct TFont {
    std::string Name;
    int PixelHeight = 0;
    TColor Color = clWindowText;
};

/// A window made from a stored layout for 96 pixels per inch (text height 13), scaled to the
/// screen it is made for: its controls in creation order (each later one on top), TabOrder and
/// the focus, and the keyboard. Its view shows it and hands it what the user does.
class TForm : public TObject {
public:
    TForm(FormPlatform& platform, int pixelsPerInch);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    FormPlatform& Platform() const { return platform_; }
    /// The view that is told what changes, or none. A new view is told of every control (see
    /// FormView).
    void SetView(FormView* view);

    /// Makes a component of this form (a control or a timer); the form owns it.
    template <class Component>
    Component* Create() {
        auto component = std::make_unique<Component>(*this);
        Component* made = component.get();
        if constexpr (std::is_base_of_v<TControl, Component>) controls_.push_back(made);
        components_.push_back(std::move(component));
        return made;
    }
    /// The controls in creation order.
    const std::vector<TControl*>& Controls() const { return controls_; }

    /// A stored position or size in device pixels.
    int Scale(int stored) const { return ScaleRounded(stored, textHeight_, 13); }
    /// The window's outer rectangle (frame included) on the screen, from stored values.
    void SetBounds(int left, int top, int width, int height);
    const Bounds& BoundsRect() const { return bounds_; }

    std::string Caption;
    /// The background, shown wherever no control covers the window.
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    /// The font of the window and of every control on it, from stored values: `height` is the
    /// character height, negative as stored. Without one, the desktop's font. The labels take
    /// their text's size in it again.
    void SetFont(const std::string& name, int height, TColor color);
    const TFont& Font() const { return font_; }
    /// What assistive technologies say the window is, beside its title.
    std::string AccessibleDescription;

    /// The order in which Tab and the arrow keys move the focus (TabOrder 0, 1, ...).
    void SetTabOrder(std::initializer_list<TControl*> controls);
    /// The control that keys go to, or null when the form itself has the focus.
    TControl* Focused() const { return focused_; }
    /// Moves the focus to the next (or previous) visible control in TabOrder, wrapping around;
    /// from no focused control, to the first (or last) one.
    void SelectNext(bool goForward);
    /// The platform moved the focus (a click on a control, the form taking it): to `control`,
    /// or to no control. A button that Space holds down is let go without a click.
    void FocusMoved(TControl* control);

    /// A key pressed (again, when `repeat`), with `modifiers`; true when the form used it: Tab
    /// and Shift+Tab, and with a control focused the arrows, Enter (alone: a click) and Space.
    bool KeyDown(Key key, unsigned modifiers, bool repeat);
    /// A key released; true when it clicked the button that Space held down.
    bool KeyUp(Key key, bool repeat);

    /// The window's first showing: the focus on TabOrder 0 if no control has it, and the
    /// activation even where the platform does not activate the window.
    void Show();
    /// The window became the active window: raises OnActivate.
    void Activate();
    /// Closes the window: its view hides it, and closing the platform's main form ends the
    /// program (`FormPlatform::Terminate`). The close box, the system menu and Alt+F4 come here.
    void Close();
    bool Closed() const { return closed_; }

    TNotifyEvent OnActivate;

    /// For the controls: what they show changed, something was drawn on a paint box.
    void ControlChanged(TControl& control);
    void PaintBoxDrawn(TPaintBox& box);

private:
    FormPlatform& platform_;
    FormView* view_ = nullptr;
    int textHeight_;
    std::vector<std::unique_ptr<TObject>> components_;
    std::vector<TControl*> controls_;
    Bounds bounds_;
    TColor color_ = clBlack;
    TFont font_;
    std::vector<TControl*> tabOrder_;
    TControl* focused_ = nullptr;
    bool activated_ = false;
    bool closed_ = false;
};
