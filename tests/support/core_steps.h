#pragma once

#include <string>
#include <vector>

#include "form_core/controls.h"
#include "form_core/form.h"

/// What the user does to a form, as its view hands it on: a click of the mouse on a control
/// (the platform gives the control the focus, then the click), or a key pressed and released.
/// After each step, `focus` must have the focus. Controls are numbers that each test names.
struct CoreStep {
    bool click;
    int what;  // the control for a click, the Key for a key
    unsigned modifiers;
    int focus;
};

inline CoreStep ClickOn(int control, int focus) {
    return {true, control, 0, focus};
}
inline CoreStep Press(Key key, int focus, unsigned modifiers = 0) {
    return {false, static_cast<int>(key), modifiers, focus};
}

/// "click on NAME" or "key Shift+Tab", with `name(control)` naming a control.
template <typename NameOf>
std::string Describe(const CoreStep& step, NameOf name) {
    if (step.click) return "click on " + std::string(name(step.what));
    static const char* const kKeys[] = {"Tab", "Enter", "Space",  "Left",       "Right",
                                        "Up",  "Down",  "Escape", "another key"};
    std::string text = "key ";
    if (step.modifiers & kControl) text += "Ctrl+";
    if (step.modifiers & kAlt) text += "Alt+";
    if (step.modifiers & kShift) text += "Shift+";
    return text + kKeys[step.what];
}

/// Sends `step` to `form`: a click gives `control` the focus, if it takes it, and clicks it if
/// it is a button.
inline void Send(TForm& form, const CoreStep& step, TControl* control) {
    if (step.click) {
        form.FocusMoved(control);
        if (auto* button = dynamic_cast<TButton*>(control)) button->Click();
        return;
    }
    const auto key = static_cast<Key>(step.what);
    form.KeyDown(key, step.modifiers, false);
    form.KeyUp(key, false);
}
