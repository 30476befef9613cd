#pragma once

#include <QKeySequence>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>

/// A mouse click on a control, or a key pressed and released, and which control must have the
/// focus after it. Controls are numbers that each test names.
struct KeyStep {
    bool click;
    int what;  // the control for a click, the Qt::Key for a key
    Qt::KeyboardModifiers modifiers;
    int focus;
};

inline KeyStep Click(int control, int focus) {
    return {true, control, Qt::NoModifier, focus};
}
inline KeyStep Key(Qt::Key key, int focus, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {false, key, modifiers, focus};
}
inline KeyStep ShiftTab(int focus) {
    return Key(Qt::Key_Backtab, focus, Qt::ShiftModifier);
}

/// "click on NAME", with `name(control)` naming the clicked control, or "key Shift+Tab".
template <typename NameOf>
std::string Describe(const KeyStep& step, NameOf name) {
    if (step.click) return "click on " + std::string(name(step.what));
    const QKeyCombination key(step.modifiers, static_cast<Qt::Key>(step.what));
    return "key " + QKeySequence(key).toString().toStdString();
}

/// Sends the step to `window` as the platform sends it: a click at the centre of `clicked` lands
/// on whichever control lies on top there, a key on whichever has the focus.
inline void Send(QWindow* window, const KeyStep& step, const QWidget* clicked) {
    if (step.click) {
        QTest::mouseClick(window, Qt::LeftButton, {}, clicked->geometry().center());
    } else {
        QTest::keyClick(window, static_cast<Qt::Key>(step.what), step.modifiers);
    }
}
