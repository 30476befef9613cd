#pragma once

#include <string>

#include "canvas/colors.h"
#include "form_core/button_pictures.h"
#include "form_core/dispatch.h"

class FormView;
class TForm;

/// A rectangle of a layout: its top left corner and its size, in pixels.
struct Bounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

/// What a control on a form has: its place, whether it is shown, and the name by which
/// assistive technologies know it. Its view shows it as it is and tells it what the user did.
/// There are three kinds, and a control tells a view which it is by the calls it makes
/// (`FormView`): a view never asks a control's type.
class TControl : public TObject {
public:
    explicit TControl(TForm& owner) : owner_(owner) {}

    TForm& Owner() const { return owner_; }

    /// The component's name in the stored layout ("P1", "Label2").
    std::string Name;

    /// Places the control from stored values, scaled as the form scales its layout.
    virtual void SetBounds(int left, int top, int width, int height);
    /// The place in device pixels.
    const Bounds& BoundsRect() const { return bounds_; }
    int Width() const { return bounds_.Width; }
    int Height() const { return bounds_.Height; }

    bool Visible() const { return visible_; }
    /// Hiding the focused control leaves the focus with the form itself, on no control.
    void SetVisible(bool visible);

    /// Whether the focus may rest on it: a button's, not a label's or a paint box's.
    virtual bool TakesFocus() const { return false; }

    /// The name that assistive technologies give the control where its content does not name it.
    std::string AccessibleName;

    /// Tells `view` of the control by its kind: `AddLabel`, `AddButton` or `AddPaintBox`.
    virtual void AddTo(FormView& view) = 0;
    /// Tells `view` that what the control shows changed: `LabelChanged`, `ButtonChanged` or
    /// `PaintBoxChanged`.
    virtual void ShowOn(FormView& view) = 0;

protected:
    /// Tells the form's view that what the control shows has changed.
    void Changed();
    /// Takes the place from stored values, scaled, and tells no one.
    void Place(int left, int top, int width, int height);
    /// Takes a size in device pixels, and tells no one.
    void Resize(int width, int height);

private:
    TForm& owner_;
    Bounds bounds_;
    bool visible_ = true;
};

/// A text on the window, on an opaque background in its own colour, in the form's font. It
/// takes the size of its text as the platform measures it (`FormPlatform::MeasureText`), an
/// empty one that of a space; only its stored place is kept.
class TLabel : public TControl {
public:
    using TControl::TControl;

    void SetBounds(int left, int top, int width, int height) override;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    /// Takes the size of its caption in the form's font again: the font changed.
    void FitText();

    void AddTo(FormView& view) override;
    void ShowOn(FormView& view) override;

    /// The control whose caption this label is, for assistive technologies; it takes no focus.
    TControl* FocusControl = nullptr;

private:
    std::string caption_;
    TColor color_ = clWhite;
};

/// A push button with a caption. OnClick is raised when it is clicked: by the mouse, by Space
/// (on its release) or by Enter (at once) while it has the focus.
class TButton : public TControl {
public:
    using TControl::TControl;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool TakesFocus() const override { return true; }

    /// Whether Space holds it down, to click it when released.
    bool Down() const { return down_; }
    void SetDown(bool down);

    /// What a click does: raises OnClick.
    virtual void Click();
    /// The picture shown beside the caption, or none.
    virtual const ButtonPicture* Picture() const { return nullptr; }

    void AddTo(FormView& view) override;
    void ShowOn(FormView& view) override;

    TNotifyEvent OnClick;

private:
    std::string caption_;
    bool down_ = false;
};

/// The picture that a bit button shows beside its caption, and what it does on its own.
enum class TBitBtnKind { bkCustom, bkAbort, bkIgnore, bkClose };

/// The picture of a kind, the one every view draws: none for bkCustom.
const ButtonPicture* PictureOf(TBitBtnKind kind);

/// A button with a standard picture; a close-kind button also closes its form.
class TBitBtn : public TButton {
public:
    using TButton::TButton;

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);

    void Click() override;
    const ButtonPicture* Picture() const override { return PictureOf(kind_); }

private:
    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
};
