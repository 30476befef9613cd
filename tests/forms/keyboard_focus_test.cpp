// The form library's keyboard: TabOrder, the arrows, Space and Enter, the focus a click gives,
// and the focus when the focused control hides, on a form of three buttons and a label.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/paint_box.h"
#include "key_steps.h"

namespace {

// The buttons in TabOrder; the middle one hides itself when clicked. Then a label and a paint
// box, and no control at all: the form itself has the focus.
enum Control { kFirst, kHiding, kLast, kLabel, kPaintBox, kNone };
const char* const kNames[] = {"first", "hiding", "last", "label", "paint box", "no control"};

struct FocusCase {
    const char* name;
    std::vector<KeyStep> steps;  // from the form's first showing
    std::array<int, 3> clicks;   // how often each button's OnClick ran
};
void PrintTo(const FocusCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyboardFocus : public ::testing::TestWithParam<FocusCase> {
protected:
    KeyboardFocus() {
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new TButton(&form);
            buttons[i]->SetBounds(8 + 80 * i, 8, 72, 25);
            buttons[i]->OnClick = [this, i](TObject*) { ++clicks[i]; };
        }
        buttons[kHiding]->OnClick = [this](TObject*) {
            ++clicks[kHiding];
            buttons[kHiding]->hide();
        };
        label->SetBounds(8, 40, 40, 13);
        label->SetCaption("label");
        box->SetBounds(100, 40, 40, 30);
        form.SetBounds(0, 0, 260, 90);
        form.SetTabOrder({buttons[kFirst], buttons[kHiding], buttons[kLast]});
    }

    QWidget* Widget(int control) const {
        if (control == kLabel) return label;
        if (control == kPaintBox) return box;
        return buttons[control];
    }

    // The control that keys go to, as kNone when the form itself has the focus.
    Control Focused() const {
        for (int control = kFirst; control < kNone; ++control) {
            if (QApplication::focusWidget() == Widget(control))
                return static_cast<Control>(control);
        }
        return kNone;
    }

    TForm form{96};
    std::array<TButton*, 3> buttons{};
    TLabel* label = new TLabel(&form);
    TPaintBox* box = new TPaintBox(&form);
    std::array<int, 3> clicks{};
};

// Every click and key goes to the window as the platform sends it.
TEST_P(KeyboardFocus, MovesTheFocusAndClicksTheFocusedButton) {
    const FocusCase& c = GetParam();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(Focused(), kFirst) << "a form shows with the focus on TabOrder 0";
    QWindow* window = form.windowHandle();
    for (int n = 1; const KeyStep& step : c.steps) {
        Send(window, step, step.click ? Widget(step.what) : nullptr);
        EXPECT_EQ(Focused(), step.focus)
            << "after step " << n << ", "
            << Describe(step, [](int control) { return kNames[control]; }) << ", the focus is on "
            << kNames[Focused()] << ", not on " << kNames[step.focus];
        ++n;
    }
    EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    , KeyboardFocus,
    ::testing::Values(
        FocusCase{"TabAndShiftTabWrapInTabOrder",
                  {Key(Qt::Key_Tab, kHiding), Key(Qt::Key_Tab, kLast), Key(Qt::Key_Tab, kFirst),
                   ShiftTab(kLast), ShiftTab(kHiding)},
                  {0, 0, 0}},
        FocusCase{"ArrowsMoveInTabOrderAndWrap",
                  {Key(Qt::Key_Left, kLast), Key(Qt::Key_Right, kFirst), Key(Qt::Key_Down, kHiding),
                   Key(Qt::Key_Up, kFirst)},
                  {0, 0, 0}},
        FocusCase{"SpaceAndEnterClickTheFocusedButton",
                  {Key(Qt::Key_Space, kFirst), Key(Qt::Key_Tab, kHiding), ShiftTab(kFirst),
                   Key(Qt::Key_Return, kFirst), Key(Qt::Key_Enter, kFirst, Qt::KeypadModifier)},
                  {3, 0, 0}},
        FocusCase{"EscapeDoesNothing",
                  {Key(Qt::Key_Escape, kFirst), Key(Qt::Key_Tab, kHiding)},
                  {0, 0, 0}},
        FocusCase{
            "AClickGivesTheFocus", {Click(kLast, kLast), Key(Qt::Key_Space, kLast)}, {0, 0, 2}},
        FocusCase{"LabelsAndPaintBoxesTakeNoFocus",
                  {Click(kLabel, kFirst), Key(Qt::Key_Tab, kHiding), Click(kPaintBox, kHiding)},
                  {0, 0, 0}},
        // The focused button hides itself: the form keeps the focus, so that the key meant for
        // it reaches no other button; Tab starts again from the first, skipping the hidden one.
        FocusCase{"AHiddenButtonLeavesTheFocusWithTheFormAndIsSkipped",
                  {Click(kHiding, kNone), Key(Qt::Key_Space, kNone), Key(Qt::Key_Tab, kFirst),
                   Key(Qt::Key_Tab, kLast), ShiftTab(kFirst), ShiftTab(kLast)},
                  {0, 1, 0}},
        FocusCase{"WithNoButtonFocusedNoKeyButTabActs",
                  {Click(kHiding, kNone), Key(Qt::Key_Right, kNone), Key(Qt::Key_Down, kNone),
                   Key(Qt::Key_Left, kNone), Key(Qt::Key_Up, kNone), Key(Qt::Key_Return, kNone),
                   Key(Qt::Key_Enter, kNone, Qt::KeypadModifier), Key(Qt::Key_Space, kNone),
                   Key(Qt::Key_Escape, kNone), ShiftTab(kLast)},
                  {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The focus frame shows whether the focus came by the keyboard or by the mouse.
TEST(FocusFrame, AFocusedButtonShowsItHoweverItGotTheFocus) {
    TForm form{96};
    form.SetBounds(0, 0, 200, 80);
    auto* button = new TButton(&form);
    button->SetBounds(8, 8, 72, 25);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    button->clearFocus();
    const QImage unfocused = button->grab().toImage();
    button->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_NE(button->grab().toImage(), unfocused);
}

}  // namespace
