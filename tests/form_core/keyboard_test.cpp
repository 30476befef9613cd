// The form's keyboard and focus: TabOrder with wrapping, the arrows, Enter at once and Space on
// its release, the focus a click gives, a hidden control skipped and, when it was focused, the
// focus left with the form itself; on a form of three buttons, a label and a paint box.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "case_name.h"
#include "core_steps.h"
#include "fake_platform.h"
#include "form_core/form.h"
#include "form_core/paint_box.h"

namespace {

// The buttons in TabOrder; the middle one hides itself when clicked. Then a label and a paint
// box, and no control at all: the form itself has the focus.
enum Control { kFirst, kHiding, kLast, kLabel, kPaintBox, kNone };
const char* const kNames[] = {"first", "hiding", "last", "label", "paint box", "no control"};

// The view's side: the order in which it was told of focus and visibility.
class RecordingView : public FormView {
public:
    void AddLabel(TLabel&) override {}
    void AddButton(TButton&) override {}
    void AddPaintBox(TPaintBox&) override {}
    void LabelChanged(TLabel& label) override { Shown(label); }
    void ButtonChanged(TButton& button) override { Shown(button); }
    void PaintBoxChanged(TPaintBox& box) override { Shown(box); }
    void Shown(const TControl& control) { told.push_back(control.Visible() ? "shown" : "hidden"); }
    void FocusChanged(TControl* control) override { told.push_back(control ? "focus" : "none"); }
    void PaintBoxDrawn(TPaintBox&) override {}
    void Closed() override {}

    std::vector<std::string> told;
};

class Keyboard : public ::testing::Test {
protected:
    Keyboard() {
        for (int i = 0; i < 3; ++i) {
            buttons[i] = form.Create<TButton>();
            buttons[i]->OnClick = [this, i](TObject*) { ++clicks[i]; };
        }
        buttons[kHiding]->OnClick = [this](TObject*) {
            ++clicks[kHiding];
            buttons[kHiding]->SetVisible(false);
        };
        form.SetTabOrder({buttons[kFirst], buttons[kHiding], buttons[kLast]});
        form.Show();
    }

    TControl* ControlOf(int control) const {
        if (control == kLabel) return label;
        if (control == kPaintBox) return box;
        return control == kNone ? nullptr : buttons[control];
    }
    int Focused() const {
        for (int control = kFirst; control < kNone; ++control) {
            if (form.Focused() == ControlOf(control)) return control;
        }
        return kNone;
    }

    FakePlatform platform;
    TForm form{platform, 96};
    std::array<TButton*, 3> buttons{};
    TLabel* label = form.Create<TLabel>();
    TPaintBox* box = form.Create<TPaintBox>();
    std::array<int, 3> clicks{};
};

struct FocusCase {
    const char* name;
    std::vector<CoreStep> steps;  // from the form's first showing
    std::array<int, 3> clicks;    // how often each button's OnClick ran
};

class KeyboardFocus : public Keyboard, public ::testing::WithParamInterface<FocusCase> {};

}  // namespace

TEST_P(KeyboardFocus, MovesTheFocusAndClicksTheFocusedButton) {
    ASSERT_EQ(Focused(), kFirst) << "a form shows with the focus on TabOrder 0";
    for (int n = 1; const CoreStep& step : GetParam().steps) {
        Send(form, step, step.click ? ControlOf(step.what) : nullptr);
        EXPECT_EQ(Focused(), step.focus)
            << "after step " << n << ", "
            << Describe(step, [](int control) { return kNames[control]; }) << ", the focus is on "
            << kNames[Focused()] << ", not on " << kNames[step.focus];
        ++n;
    }
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    , KeyboardFocus,
    ::testing::Values(
        FocusCase{"Tab and Shift+Tab wrap in TabOrder",
                  {Press(Key::Tab, kHiding), Press(Key::Tab, kLast), Press(Key::Tab, kFirst),
                   Press(Key::Tab, kLast, kShift), Press(Key::Tab, kHiding, kShift)},
                  {0, 0, 0}},
        FocusCase{"Tab with Ctrl or Alt is not the window's",
                  {Press(Key::Tab, kFirst, kControl), Press(Key::Tab, kFirst, kAlt | kShift)},
                  {0, 0, 0}},
        FocusCase{"the arrows move in TabOrder and wrap, with any modifier",
                  {Press(Key::Left, kLast), Press(Key::Right, kFirst), Press(Key::Down, kHiding),
                   Press(Key::Up, kFirst), Press(Key::Right, kHiding, kControl)},
                  {0, 0, 0}},
        FocusCase{
            "Space and Enter click the focused button, Enter only alone",
            {Press(Key::Space, kFirst), Press(Key::Tab, kHiding), Press(Key::Tab, kFirst, kShift),
             Press(Key::Enter, kFirst), Press(Key::Enter, kFirst, kShift),
             Press(Key::Enter, kFirst, kControl), Press(Key::Enter, kFirst)},
            {3, 0, 0}},
        FocusCase{"Escape and other keys do nothing",
                  {Press(Key::Escape, kFirst), Press(Key::Other, kFirst), Press(Key::Tab, kHiding)},
                  {0, 0, 0}},
        FocusCase{"a click gives the focus",
                  {ClickOn(kLast, kLast), Press(Key::Space, kLast)},
                  {0, 0, 2}},
        FocusCase{"labels and paint boxes take no focus",
                  {ClickOn(kLabel, kFirst), Press(Key::Tab, kHiding), ClickOn(kPaintBox, kHiding)},
                  {0, 0, 0}},
        // The focused button hides itself: the form keeps the focus, so that the key meant for
        // it reaches no other button; Tab starts again from the first, skipping the hidden one.
        FocusCase{"a hidden button leaves the focus with the form and is skipped",
                  {ClickOn(kHiding, kNone), Press(Key::Space, kNone), Press(Key::Tab, kFirst),
                   Press(Key::Tab, kLast), Press(Key::Tab, kFirst, kShift),
                   Press(Key::Tab, kLast, kShift)},
                  {0, 1, 0}},
        FocusCase{
            "with no button focused no key but Tab acts",
            {ClickOn(kHiding, kNone), Press(Key::Right, kNone), Press(Key::Down, kNone),
             Press(Key::Left, kNone), Press(Key::Up, kNone), Press(Key::Enter, kNone),
             Press(Key::Space, kNone), Press(Key::Escape, kNone), Press(Key::Tab, kLast, kShift)},
            {0, 1, 0}}),
    NameField());

TEST_F(Keyboard, SpaceClicksOnItsReleaseWithTheButtonHeldDownMeanwhile) {
    EXPECT_TRUE(form.KeyDown(Key::Space, 0, false));
    EXPECT_TRUE(buttons[kFirst]->Down());
    EXPECT_TRUE(form.KeyDown(Key::Space, 0, true)) << "held: the key repeats";
    EXPECT_FALSE(form.KeyUp(Key::Space, true)) << "a repeat's release is no release";
    EXPECT_EQ(clicks[kFirst], 0) << "nothing on the press";
    EXPECT_TRUE(form.KeyUp(Key::Space, false));
    EXPECT_EQ(clicks[kFirst], 1);
    EXPECT_FALSE(buttons[kFirst]->Down());
    EXPECT_FALSE(form.KeyUp(Key::Space, false)) << "a release without a press clicks nothing";
    EXPECT_EQ(clicks[kFirst], 1);
}

TEST_F(Keyboard, SpaceHeldWhileTheFocusMovesClicksNothing) {
    form.KeyDown(Key::Space, 0, false);
    form.KeyDown(Key::Tab, 0, false);
    EXPECT_FALSE(buttons[kFirst]->Down()) << "let go as the focus left it";
    form.KeyUp(Key::Space, false);
    EXPECT_EQ(clicks, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(Keyboard, TheViewLosesTheFocusOfAControlBeforeItHidesIt) {
    RecordingView view;
    form.SetView(&view);
    form.FocusMoved(buttons[kHiding]);
    view.told.clear();
    buttons[kHiding]->Click();
    EXPECT_EQ(view.told, (std::vector<std::string>{"none", "hidden"}));
    form.SetView(nullptr);
}

TEST_F(Keyboard, FirstShowingActivatesOnceAndFocusesTabOrderZero) {
    FakePlatform other;
    TForm fresh{other, 96};
    int activations = 0;
    fresh.OnActivate = [&](TObject*) { ++activations; };
    auto* only = fresh.Create<TButton>();
    fresh.SetTabOrder({only});
    fresh.Show();
    EXPECT_EQ(fresh.Focused(), only);
    EXPECT_EQ(activations, 1);
    fresh.Activate();  // the platform's own activation, which may come or not
    fresh.Show();      // shown again after a hide
    EXPECT_EQ(activations, 2) << "a second showing is no first activation";
}
