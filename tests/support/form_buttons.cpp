/*
 * Ties each button's number to its caption, its stored control and the widget that shows it. Both
 * tables are indexed by FormButton, so they must keep the order of that enum.
 */
#include "form_buttons.h"

#include <QApplication>

std::string CaptionOf(int button) {
    static const char* const kCaptions[kButtonCount] = {"Пауза", "Старт", "Выход", "Быстрее",
                                                        "Медленнее"};
    return std::string("\"") + kCaptions[button] + "\"";
}

TButton* ButtonOf(const TForm1& form, int button) {
    TButton* const buttons[kButtonCount] = {form.BitBtn1, form.BitBtn2, form.BitBtn3, form.Button1,
                                            form.Button2};
    return buttons[button];
}

// Its result kButtonCount is no index into the tables, so a caller must not pass it on to
// CaptionOf or ButtonOf.
int FocusedButton(const FormWindow& window) {
    const QWidget* focused = QApplication::focusWidget();
    const auto& form = static_cast<const TForm1&>(window.Form());
    for (int button = 0; button < kButtonCount; ++button) {
        if (focused == window.ViewOf(ButtonOf(form, button))) return button;
    }
    return kButtonCount;
}
