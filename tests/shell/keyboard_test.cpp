#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QTest>
#include <string>
#include <vector>

#include "form_fixture.h"

namespace {

// The buttons in TabOrder, "no control", "not checked", and two controls that take no focus.
enum Control { kPause, kStart, kExit, kFaster, kSlower, kNone, kAny, kPaintBox, kLabel1 };
const char* const kNames[] = {"Пауза",      "Старт", "Выход",     "Быстрее", "Медленнее",
                              "no control", "any",   "paint box", "Label1"};

/// A mouse click on a control, or a key pressed and released, and which control has the focus
/// after it.
struct Step {
    bool click;
    int what;  // Control for a click, Qt::Key for a key
    Qt::KeyboardModifiers modifiers;
    Control focus;
};
Step Click(Control control, Control focus) {
    return {true, control, Qt::NoModifier, focus};
}
Step Key(Qt::Key key, Control focus, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {false, key, modifiers, focus};
}
Step ShiftTab(Control focus) {
    return Key(Qt::Key_Backtab, focus, Qt::ShiftModifier);
}

std::string Describe(const Step& step) {
    if (step.click) return std::string("click on ") + kNames[step.what];
    const QKeyCombination key(step.modifiers, static_cast<Qt::Key>(step.what));
    return "key " + QKeySequence(key).toString().toStdString();
}

struct KeyCase {
    const char* name;
    std::vector<Step> steps;  // from start-up
    bool running;
    const char* label3;
    bool open = true;
};
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class Keyboard : public FormTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    QWidget* Widget(int control) const {
        QWidget* const controls[] = {form->BitBtn1, form->BitBtn2, form->BitBtn3,
                                     form->Button1, form->Button2, nullptr,
                                     nullptr,       form->P1,      form->Label1};
        return controls[control];
    }

    // The control that keys go to, as kNone when the form itself has the focus.
    Control Focused() const {
        const QWidget* focused = QApplication::focusWidget();
        for (int control = kPause; control < kNone; ++control) {
            if (focused == Widget(control)) return static_cast<Control>(control);
        }
        return kNone;
    }
};

// Every click and key goes to the window as the platform sends it: a click lands on whichever
// control lies on top at the point, a key on whichever has the focus.
TEST_P(Keyboard, MovesTheFocusAndClicksAsTheFormLibraryDid) {
    const KeyCase& c = GetParam();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_EQ(Focused(), kPause) << "at start-up the focus is on TabOrder 0";
    QWindow* window = form->windowHandle();
    for (int n = 1; const Step& step : c.steps) {
        if (step.click) {
            QTest::mouseClick(window, Qt::LeftButton, {}, Widget(step.what)->geometry().center());
        } else {
            QTest::keyClick(window, static_cast<Qt::Key>(step.what), step.modifiers);
        }
        if (step.focus != kAny) {
            const Control focused = Focused();
            EXPECT_EQ(focused, step.focus)
                << "after step " << n << ", " << Describe(step) << ", the focus is on "
                << kNames[focused] << ", not on " << kNames[step.focus];
        }
        ++n;
    }
    EXPECT_EQ(form->isVisible(), c.open) << "the window is open";
    EXPECT_EQ(form->Timer1->Enabled(), c.running);
    EXPECT_EQ(form->childAt(form->BitBtn1->geometry().center()),
              c.running ? form->BitBtn1 : form->BitBtn2)
        << "the shared spot shows " << (c.running ? "\"Пауза\"" : "\"Старт\"");
    EXPECT_EQ(form->Label3->Caption(), c.label3);
}

INSTANTIATE_TEST_SUITE_P(
    , Keyboard,
    ::testing::Values(
        KeyCase{"SpaceAfterClickingStartDoesNothing",
                {Click(kStart, kNone), Key(Qt::Key_Space, kNone)},
                true,
                ""},
        KeyCase{"TabAfterClickingStartReachesPauseAndSpacePauses",
                {Click(kStart, kNone), Key(Qt::Key_Tab, kPause), Key(Qt::Key_Space, kPause)},
                false,
                ""},
        KeyCase{"TabThenEnterAtStartUpClicksStart",
                {Key(Qt::Key_Tab, kStart), Key(Qt::Key_Return, kNone)},
                true,
                ""},
        KeyCase{"SpaceAtStartUpClicksPauseUnderStart", {Key(Qt::Key_Space, kPause)}, false, ""},
        KeyCase{"EnterClicksFasterEachTime",
                {ShiftTab(kSlower), ShiftTab(kFaster), Key(Qt::Key_Return, kFaster),
                 Key(Qt::Key_Enter, kFaster, Qt::KeypadModifier), Key(Qt::Key_Return, kFaster)},
                false,
                "0.07"},
        KeyCase{"ArrowsMoveInTabOrderAndWrap",
                {Key(Qt::Key_Left, kSlower), Key(Qt::Key_Right, kPause), Key(Qt::Key_Down, kStart),
                 Key(Qt::Key_Right, kExit), Key(Qt::Key_Up, kStart), Key(Qt::Key_Up, kPause)},
                false,
                ""},
        KeyCase{"TabSkipsTheHiddenStartAndWraps",
                {Click(kStart, kNone), ShiftTab(kSlower), Key(Qt::Key_Tab, kPause),
                 Key(Qt::Key_Tab, kExit), ShiftTab(kPause), ShiftTab(kSlower)},
                true,
                ""},
        KeyCase{"NoKeyButTabActsWithoutAFocusedControl",
                {Click(kStart, kNone), Key(Qt::Key_Right, kNone), Key(Qt::Key_Down, kNone),
                 Key(Qt::Key_Left, kNone), Key(Qt::Key_Up, kNone), Key(Qt::Key_Return, kNone),
                 Key(Qt::Key_Enter, kNone, Qt::KeypadModifier), Key(Qt::Key_Space, kNone),
                 Key(Qt::Key_Escape, kNone)},
                true,
                ""},
        KeyCase{
            "EscapeDoesNothing",
            {Key(Qt::Key_Escape, kPause), Key(Qt::Key_Tab, kStart), Key(Qt::Key_Escape, kStart)},
            false,
            ""},
        KeyCase{"AClickGivesTheFocus",
                {Click(kSlower, kSlower), Click(kFaster, kFaster), Key(Qt::Key_Space, kFaster)},
                false,
                "0.09"},
        KeyCase{"LabelsAndThePaintBoxTakeNoFocus",
                {Click(kPaintBox, kPause), Key(Qt::Key_Tab, kStart), Click(kLabel1, kStart),
                 Key(Qt::Key_Space, kNone), Click(kPaintBox, kNone)},
                true,
                ""},
        KeyCase{"PauseKeepsTheFocusUnderStart",
                {Click(kStart, kNone), Click(kPause, kPause), Key(Qt::Key_Space, kPause)},
                false,
                ""},
        KeyCase{"EnterOnExitClosesTheWindow",
                {Key(Qt::Key_Tab, kStart), Key(Qt::Key_Tab, kExit), Key(Qt::Key_Return, kAny)},
                false,
                "",
                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The focus frame shows whether the focus came by the keyboard or by the mouse.
TEST_F(FormTest, AFocusedButtonShowsTheFocusHoweverItGotIt) {
    const QImage unfocused = form->Button1->grab().toImage();
    form->Button1->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(form->Button1->hasFocus());
    EXPECT_NE(form->Button1->grab().toImage(), unfocused);
}
