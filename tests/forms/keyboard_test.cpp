// The window hands the platform's keys and clicks to the form's keyboard: each key that the
// keyboard knows, as Qt delivers it to the focused widget or to the window, the focus that a
// click of the mouse gives, and the window itself keeping the focus when its control hides.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "form_core/form.h"
#include "form_core/paint_box.h"
#include "forms/application.h"
#include "forms/form_window.h"
#include "key_steps.h"

namespace {

// The buttons in TabOrder; the middle one hides itself when clicked. Then a label and a paint
// box, and no control at all: the window itself has the focus.
enum Control { kFirst, kHiding, kLast, kLabel, kPaintBox, kNone };
const char* const kNames[] = {"first", "hiding", "last", "label", "paint box", "no control"};

class RealKeys : public ::testing::Test {
protected:
    RealKeys() {
        form.SetBounds(0, 0, 260, 90);
        for (int i = 0; i < 3; ++i) {
            buttons[i] = form.Create<TButton>();
            buttons[i]->SetBounds(8 + 80 * i, 8, 72, 25);
            buttons[i]->OnClick = [this, i](TObject*) { ++clicks[i]; };
        }
        buttons[kHiding]->OnClick = [this](TObject*) {
            ++clicks[kHiding];
            buttons[kHiding]->SetVisible(false);
        };
        label->SetBounds(8, 40, 40, 13);
        label->SetCaption("label");
        box->SetBounds(100, 40, 40, 30);
        form.SetTabOrder({buttons[kFirst], buttons[kHiding], buttons[kLast]});
    }

    void SetUp() override {
        window = std::make_unique<FormWindow>(form);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    TControl* ControlOf(int control) const {
        if (control == kLabel) return label;
        if (control == kPaintBox) return box;
        return buttons[control];
    }
    // The control whose widget keys go to, as kNone when the window itself has the focus.
    int Focused() const {
        for (int control = kFirst; control < kNone; ++control) {
            if (QApplication::focusWidget() == window->ViewOf(ControlOf(control))) return control;
        }
        return kNone;
    }

    TForm form{*Application, 96};
    std::array<TButton*, 3> buttons{};
    TLabel* label = form.Create<TLabel>();
    TPaintBox* box = form.Create<TPaintBox>();
    std::array<int, 3> clicks{};
    std::unique_ptr<FormWindow> window;
};

}  // namespace

// One walk through every key and click the window hands on, as the platform sends them.
TEST_F(RealKeys, ReachTheFormsKeyboardAsThePlatformSendsThem) {
    ASSERT_EQ(Focused(), kFirst) << "a window shows with the focus on TabOrder 0";
    const std::vector<KeyStep> steps = {
        Key(Qt::Key_Tab, kHiding),
        ShiftTab(kFirst),
        Key(Qt::Key_Tab, kFirst, Qt::ControlModifier),  // not the window's
        Key(Qt::Key_Left, kLast),
        Key(Qt::Key_Right, kFirst),
        Key(Qt::Key_Down, kHiding),
        Key(Qt::Key_Up, kFirst),
        Key(Qt::Key_Space, kFirst),                      // 1 click
        Key(Qt::Key_Return, kFirst),                     // 2
        Key(Qt::Key_Enter, kFirst, Qt::KeypadModifier),  // 3
        Key(Qt::Key_Return, kFirst, Qt::ShiftModifier),  // Enter only alone
        Key(Qt::Key_Escape, kFirst),
        Click(kLabel, kFirst),
        Click(kPaintBox, kFirst),
        Click(kLast, kLast),    // the last button's click
        Click(kHiding, kNone),  // it hides itself
        Key(Qt::Key_Space, kNone),
        Key(Qt::Key_Return, kNone),
        Key(Qt::Key_Right, kNone),
        Key(Qt::Key_Tab, kFirst),
        Key(Qt::Key_Tab, kLast),
    };
    QWindow* handle = window->windowHandle();
    for (int n = 1; const KeyStep& step : steps) {
        Send(handle, step, step.click ? window->ViewOf(ControlOf(step.what)) : nullptr);
        EXPECT_EQ(Focused(), step.focus)
            << "after step " << n << ", "
            << Describe(step, [](int control) { return kNames[control]; }) << ", the focus is on "
            << kNames[Focused()] << ", not on " << kNames[step.focus];
        ++n;
    }
    EXPECT_EQ(clicks, (std::array<int, 3>{3, 1, 1}));
}

TEST_F(RealKeys, SpaceHoldsTheButtonDownAndClicksOnItsRelease) {
    auto* widget = static_cast<QPushButton*>(window->ViewOf(buttons[kFirst]));
    QTest::keyPress(window->windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(widget->isDown()) << "shown pressed while Space is held";
    EXPECT_EQ(clicks[kFirst], 0);
    QTest::keyRelease(window->windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(widget->isDown());
    EXPECT_EQ(clicks[kFirst], 1);
}

// The focus frame shows whether the focus came by the keyboard or by the mouse.
TEST_F(RealKeys, AFocusedButtonShowsItsFocusFrameHoweverItGotTheFocus) {
    QWidget* widget = window->ViewOf(buttons[kLast]);
    const QImage unfocused = widget->grab().toImage();
    widget->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(widget->hasFocus());
    EXPECT_EQ(form.Focused(), buttons[kLast]) << "the form follows the platform's focus";
    EXPECT_NE(widget->grab().toImage(), unfocused);
}
