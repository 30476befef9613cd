#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStaticText>

#include "form_core/controls.h"
#include "forms/number_glyphs.h"

/// A label's widget: its caption on an opaque background in its own colour, at the size the
/// form gives it (its text's, as the application measures it), in the window's font.
class LabelView : public QLabel {
public:
    LabelView(TLabel& label, QWidget* window);

    /// Shows the label's place, caption and colour as they are now.
    void Update();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// Lays the text out once for its painting: the day label changes on every tick. A number
    /// is drawn from glyphs laid out once per font.
    void FitText();

    TLabel& label_;
    NumberGlyphs numberGlyphs_;
    bool showsNumber_ = false;
    QStaticText laidOut_;
};

/// A button's widget, with the form's picture for it drawn as its icon: a click of the mouse clicks
/// the button, the keys go to the form's keyboard. It takes the focus when clicked and shows it
/// with a focus frame however it got it.
class ButtonView : public QPushButton {
public:
    ButtonView(TButton& button, QWidget* window);

    /// Shows the button's place, caption, picture and pressed state as they are now.
    void Update();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void initStyleOption(QStyleOptionButton* option) const override;

private:
    TButton& button_;
    const ButtonPicture* picture_ = nullptr;  // the one its icon shows
};
