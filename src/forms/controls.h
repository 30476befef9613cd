#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStaticText>
#include <string>

#include "canvas/colors.h"
#include "forms/application.h"
#include "forms/number_glyphs.h"

class TForm;

/// A text on the window: an opaque background in its own colour, sized to its text, in the
/// window's font.
class TLabel : public QLabel {
public:
    explicit TLabel(TForm* owner);

    /// Places the label from stored values; its size then follows its text.
    void SetBounds(int left, int top, int width, int height);
    void SetCaption(const std::string& caption);
    std::string Caption() const { return text().toStdString(); }
    void SetColor(TColor color);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// Lays the text out once, for both its size and its painting: the day label changes on
    /// every tick. A number is drawn from glyphs laid out once per font.
    void FitText();

    TForm* owner_;
    NumberGlyphs numberGlyphs_;
    bool showsNumber_ = false;
    QStaticText laidOut_;
};

/// A push button with a caption; OnClick is raised when it is clicked, by the mouse, by Space
/// (on release) or by Enter (at once) while it has the focus. It takes the focus when clicked
/// or tabbed to, shows it with a focus frame, and the arrow keys move the focus on from it.
class TButton : public QPushButton {
public:
    explicit TButton(TForm* owner);
    ~TButton() override = default;

    /// Places the button from stored values.
    void SetBounds(int left, int top, int width, int height);
    void SetCaption(const std::string& caption);

    TNotifyEvent OnClick;

protected:
    /// What a click does: raises OnClick.
    virtual void Click();

    void keyPressEvent(QKeyEvent* event) override;
    void initStyleOption(QStyleOptionButton* option) const override;

    TForm* owner_;
};

/// The picture that a bit button shows beside its caption, and what it does on its own.
enum class TBitBtnKind { bkCustom, bkAbort, bkIgnore, bkClose };

/// A button with a standard picture; a close-kind button also closes its window.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TForm* owner);

    void SetKind(TBitBtnKind kind);

protected:
    void Click() override;

private:
    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
};
