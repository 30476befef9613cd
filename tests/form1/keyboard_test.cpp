// Form1's keyboard and mouse: each case from start-up, a click on a control or a key pressed
// and released, then which button has the focus; at the end whether the window is open and the
// animation runs, and what Label3 shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "core_steps.h"
#include "form1_fixture.h"

namespace {

// The buttons in TabOrder, known by their captions; no control, and "not checked".
enum Control { kPause, kStart, kExit, kFaster, kSlower, kNone, kAny };
// Indexed by Control, so the order here must follow the enumerators, including the last two, which
// are not buttons.
const char* const kNames[] = {"\"Пауза\"",     "\"Старт\"",  "\"Выход\"", "\"Быстрее\"",
                              "\"Медленнее\"", "no control", "any"};

// `open` comes last with a default, so only the rows that close the window write it.
struct KeyCase {
    const char* name;
    std::vector<CoreStep> steps;  // from start-up
    bool running;
    const char* label3;
    bool open = true;
};

class Form1Keyboard : public Form1Test, public ::testing::WithParamInterface<KeyCase> {
protected:
    // The array follows the order of Control, which ties kPause to BitBtn1 and kStart to BitBtn2.
    // The bound check works because the buttons come before kNone in the enumeration; kNone and
    // kAny give null.
    TButton* ButtonOf(int control) const {
        TButton* const buttons[] = {form.BitBtn1, form.BitBtn2, form.BitBtn3, form.Button1,
                                    form.Button2};
        return control < kNone ? buttons[control] : nullptr;
    }
    // Turns the form's focused control back into a Control by trying each button; kNone also
    // results when the focus is on something other than these five.
    int Focused() const {
        for (int control = kPause; control < kNone; ++control) {
            if (form.Focused() == ButtonOf(control)) return control;
        }
        return kNone;
    }
};

}  // namespace

TEST_P(Form1Keyboard, MovesTheFocusAndClicksAsTheFormLibraryDid) {
    const KeyCase& c = GetParam();
    // An assertion that ends the case: every list of steps is written from this starting focus, so
    // later failures would mislead.
    ASSERT_EQ(Focused(), kPause) << "at start-up the focus is on TabOrder 0";
    // `n` numbers the steps from 1 for the failure message, since one case may check the focus
    // many times.
    for (int n = 1; const CoreStep& step : c.steps) {
        // Only a click names a button; a key press gets null and goes wherever the form's focus
        // is.
        Send(form, step, step.click ? ButtonOf(step.what) : nullptr);
        // kAny marks the steps that close the window, after which the focus is not part of the
        // expectation.
        if (step.focus != kAny) {
            EXPECT_EQ(Focused(), step.focus)
                << "after step " << n << ", "
                << Describe(step, [](int control) { return kNames[control]; })
                << ", the focus is on " << kNames[Focused()] << ", not on " << kNames[step.focus];
        }
        ++n;
    }
    EXPECT_EQ(!form.Closed(), c.open) << "the window is open";
    // Checked after closing too: the last row expects the timer still enabled in a closed window.
    EXPECT_EQ(form.Timer1->Enabled(), c.running);
    // Start is hidden exactly while the timer runs, so one field of the case settles both checks.
    EXPECT_EQ(form.BitBtn2->Visible(), !c.running)
        << "the shared spot shows " << kNames[c.running ? kPause : kStart];
    EXPECT_EQ(form.Label3->Caption(), c.label3);
}

// Clicking Start hides the very button that has the focus, hence kNone after it; Tab then enters
// at Pause, the first in TabOrder. While Start is hidden, Tab goes from Pause straight to Exit. At
// start-up Pause holds the focus although Start covers it, so Space there clicks Pause and the
// stopped timer stays stopped. Three Enters on Faster take 100 ms to 70, shown as "0.07".
// Shift+Tab and Left from Pause both wrap to Slower, the last button.
INSTANTIATE_TEST_SUITE_P(
    , Form1Keyboard,
    ::testing::Values(
        KeyCase{"Space after clicking Start does nothing",
                {ClickOn(kStart, kNone), Press(Key::Space, kNone)},
                true,
                ""},
        KeyCase{"Tab after clicking Start reaches Pause and Space pauses",
                {ClickOn(kStart, kNone), Press(Key::Tab, kPause), Press(Key::Space, kPause)},
                false,
                ""},
        KeyCase{"Tab then Enter at start-up clicks Start",
                {Press(Key::Tab, kStart), Press(Key::Enter, kNone)},
                true,
                ""},
        KeyCase{
            "Space at start-up clicks Pause under Start", {Press(Key::Space, kPause)}, false, ""},
        KeyCase{
            "Enter clicks Faster each time",
            {Press(Key::Tab, kSlower, kShift), Press(Key::Tab, kFaster, kShift),
             Press(Key::Enter, kFaster), Press(Key::Enter, kFaster), Press(Key::Enter, kFaster)},
            false,
            "0.07"},
        KeyCase{"the arrows move in TabOrder and wrap",
                {Press(Key::Left, kSlower), Press(Key::Right, kPause), Press(Key::Down, kStart),
                 Press(Key::Right, kExit), Press(Key::Up, kStart), Press(Key::Up, kPause)},
                false,
                ""},
        KeyCase{"Tab skips the hidden Start and wraps",
                {ClickOn(kStart, kNone), Press(Key::Tab, kSlower, kShift), Press(Key::Tab, kPause),
                 Press(Key::Tab, kExit), Press(Key::Tab, kPause, kShift),
                 Press(Key::Tab, kSlower, kShift)},
                true,
                ""},
        KeyCase{"no key but Tab acts without a focused control",
                {ClickOn(kStart, kNone), Press(Key::Right, kNone), Press(Key::Down, kNone),
                 Press(Key::Left, kNone), Press(Key::Up, kNone), Press(Key::Enter, kNone),
                 Press(Key::Space, kNone), Press(Key::Escape, kNone)},
                true,
                ""},
        KeyCase{"Escape does nothing",
                {Press(Key::Escape, kPause), Press(Key::Tab, kStart), Press(Key::Escape, kStart)},
                false,
                ""},
        KeyCase{"a click gives the focus",
                {ClickOn(kSlower, kSlower), ClickOn(kFaster, kFaster), Press(Key::Space, kFaster)},
                false,
                "0.09"},
        KeyCase{"Pause keeps the focus under Start",
                {ClickOn(kStart, kNone), ClickOn(kPause, kPause), Press(Key::Space, kPause)},
                false,
                ""},
        KeyCase{"Enter on Exit closes the window",
                {Press(Key::Tab, kStart), Press(Key::Tab, kExit), Press(Key::Enter, kAny)},
                false,
                "",
                false},
        KeyCase{"a click on Exit while running closes the window",
                {ClickOn(kStart, kNone), ClickOn(kExit, kAny)},
                true,
                "",
                false}),
    NameField());
