/*
 * Plays lists of clicks and keys on the real window and checks where the focus goes and what the
 * buttons did. Each case starts from a fresh form with the focus on the first button, and every
 * step carries the focus expected after it. When the steps are done, the window, the timer, the
 * spot shared by two buttons and the interval label are compared with the case's final state. A
 * wrong focus does not stop the run, so one failure can be followed by others that stem from it.
 */
#include <QApplication>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "form_buttons.h"
#include "form_fixture.h"
#include "key_steps.h"

namespace {

// Beside the buttons (form_buttons.h): no control, and "not checked".
enum Control { kNone = kButtonCount, kAny };

// Buttons are numbered below kButtonCount; the rest index kOthers from 0, so its strings must keep
// the order of the enumerators: kNone gives 0, kAny gives 1.
std::string Name(int control) {
    static const char* const kOthers[] = {"no control", "any"};
    return control < kButtonCount ? CaptionOf(control) : kOthers[control - kButtonCount];
}

// The last three fields describe the state after all steps. An empty label3 means that no step
// changed the interval, and open is spelled out only where the window closes.
struct KeyCase {
    const char* name;
    std::vector<KeyStep> steps;  // from start-up
    bool running;
    const char* label3;
    bool open = true;
};
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class Keyboard : public FormTest, public ::testing::WithParamInterface<KeyCase> {};

// Every click and key goes to the window as the platform sends it: a click lands on whichever
// control lies on top at the point, a key on whichever has the focus.
TEST_P(Keyboard, MovesTheFocusAndClicksAsTheFormLibraryDid) {
    const KeyCase& c = GetParam();
    // Keys reach a focused control only in an active window, so no step may be sent before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_EQ(FocusedButton(*form), kPause) << "at start-up the focus is on TabOrder 0";
    QWindow* window = form->windowHandle();
    for (int n = 1; const KeyStep& step : c.steps) {
        // Only a click needs a button to aim at; a key step passes null and goes to whatever has
        // the focus.
        Send(window, step, step.click ? ButtonOf(*form, step.what) : nullptr);
        // Used for the step that closes the window, after which the focus is left unchecked.
        if (step.focus != kAny) {
            const int focused = FocusedButton(*form);
            EXPECT_EQ(focused, step.focus)
                << "after step " << n << ", " << Describe(step, Name) << ", the focus is on "
                << Name(focused) << ", not on " << Name(step.focus);
        }
        ++n;
    }
    EXPECT_EQ(form->isVisible(), c.open) << "the window is open";
    EXPECT_EQ(form->Timer1->Enabled(), c.running);
    // The two buttons overlap, with BitBtn2 on top. childAt passes over hidden children, so it
    // finds BitBtn1 only once starting has hidden BitBtn2.
    EXPECT_EQ(form->childAt(form->BitBtn1->geometry().center()),
              c.running ? form->BitBtn1 : form->BitBtn2)
        << "the shared spot shows " << CaptionOf(c.running ? kPause : kStart);
    EXPECT_EQ(form->Label3->Caption(), c.label3);
}

// The focus wraps at both ends: Shift+Tab from Pause lands on Slower, then on Faster, where three
// Enters take the interval from 100 to 70 ms, shown as 0.07. Starting hides the focused button and
// leaves no focus, so Space then does nothing, while Tab begins at Pause and Shift+Tab at Slower.
// While running, Tab goes from Pause straight to Exit.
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
