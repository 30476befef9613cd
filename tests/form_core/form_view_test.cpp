// What every view is told by the form, the same for the Qt window, the page and any other: each
// control by its kind, made first and then shown; a label's size from the platform's measure of
// its text; and the end of the program when the main form closes, whoever closes it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_platform.h"
#include "form_core/form.h"
#include "form_core/paint_box.h"

namespace {

// The calls in order, each as the call and the control's name.
class CallView : public FormView {
public:
    // The calls that add a control carry "add" in their text and the calls that change one do not,
    // so the same control made and then shown gives two different entries.
    void AddLabel(TLabel& label) override { Told("add label", label); }
    void AddButton(TButton& button) override { Told("add button", button); }
    void AddPaintBox(TPaintBox& box) override { Told("add paint box", box); }
    void LabelChanged(TLabel& label) override { Told("label", label); }
    void ButtonChanged(TButton& button) override { Told("button", button); }
    void PaintBoxChanged(TPaintBox& box) override { Told("paint box", box); }
    // Focus and drawing leave no entry, so the lists expected below need hold only additions,
    // changes and the closing.
    void FocusChanged(TControl*) override {}
    void PaintBoxDrawn(TPaintBox&) override {}
    void Closed() override { calls.push_back("closed"); }

    // Call and name are joined by one space. A TBitBtn comes in through the TButton calls, so the
    // one named "bit button" is recorded as "button bit button".
    void Told(const std::string& call, const TControl& control) {
        calls.push_back(call + " " + control.Name);
    }
    std::vector<std::string> calls;
};

class FormViewTest : public ::testing::Test {
protected:
    FormViewTest() {
        form.SetFont("MS Sans Serif", -11, clWindowText);
        box->Name = "box";
        label->Name = "label";
        button->Name = "button";
        bitButton->Name = "bit button";
    }

    FakePlatform platform;
    // The form keeps working with the platform it is given, so the platform is declared before it
    // and outlives it. The controls are made in the order of these members, which is the order the
    // first test expects.
    TForm form{platform, 96};
    TPaintBox* box = form.Create<TPaintBox>();
    TLabel* label = form.Create<TLabel>();
    TButton* button = form.Create<TButton>();
    TBitBtn* bitButton = form.Create<TBitBtn>();
    // Declared after the form and so destroyed before it: a test that attaches this view must
    // detach it before it ends.
    CallView view;
};

}  // namespace

TEST_F(FormViewTest, ANewViewIsToldOfEachControlByItsKindMadeFirstThenShown) {
    // Attaching the view is what makes the calls, in two passes over the controls: four additions,
    // then four changes.
    form.SetView(&view);
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"add paint box box", "add label label", "add button button",
                                        "add button bit button", "paint box box", "label label",
                                        "button button", "button bit button"}));
    view.calls.clear();
    label->SetCaption("a");
    bitButton->SetKind(TBitBtnKind::bkClose);
    // Hiding has no call of its own; it arrives as a change, and the view has to read the
    // visibility itself.
    box->SetVisible(false);
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"label label", "button bit button", "paint box box"}));
    form.SetView(nullptr);
}

TEST_F(FormViewTest, ALabelTakesTheSizeOfItsTextAsThePlatformMeasuresIt) {
    // The width of 122 does not last: with no caption yet, the label is as wide as one space, 7.
    label->SetBounds(720, 80, 122, 13);
    EXPECT_EQ(label->Width(), 7) << "empty, measured as one space";
    EXPECT_EQ(label->Height(), 13);
    label->SetCaption("Прошло");
    // Each of these Cyrillic letters takes two bytes in UTF-8, so counting bytes would give 84
    // instead of 42.
    EXPECT_EQ(label->Width(), 6 * 7) << "six characters, not twelve bytes";
    EXPECT_EQ(label->BoundsRect().Left, 720) << "only the place is stored";

    // A font of another size measures otherwise: the label follows it.
    platform.characterWidth = 9;
    platform.lineHeight = 16;
    // The fake's measures are set by hand before the font changes, and the unchanged caption must
    // then come out 54 wide and 16 high.
    form.SetFont("MS Sans Serif", -14, clWindowText);
    EXPECT_EQ(label->Width(), 6 * 9);
    EXPECT_EQ(label->Height(), 16);
}

TEST_F(FormViewTest, ClosingTheMainFormEndsTheProgramOnceAndAnotherFormDoesNot) {
    TForm second{platform, 96};
    platform.SetMainForm(&form);
    form.SetView(&view);
    second.Close();
    EXPECT_EQ(platform.terminated, 0) << "a form that is not the main one";

    bitButton->SetKind(TBitBtnKind::bkClose);
    // Setting the kind has itself told the view of a change; without this the list would not hold
    // the closing alone.
    view.calls.clear();
    bitButton->Click();
    // The button's click and this direct call between them may leave only one "closed" and one
    // termination.
    form.Close();
    EXPECT_EQ(view.calls, std::vector<std::string>{"closed"});
    EXPECT_EQ(platform.terminated, 1);
    form.SetView(nullptr);
}

TEST_F(FormViewTest, TheBitButtonsPicturesComeFromOneTableInsideTheirSquare) {
    EXPECT_EQ(button->Picture(), nullptr);
    EXPECT_EQ(bitButton->Picture(), nullptr) << "bkCustom";
    std::vector<const ButtonPicture*> seen;
    for (const TBitBtnKind kind :
         {TBitBtnKind::bkAbort, TBitBtnKind::bkIgnore, TBitBtnKind::bkClose}) {
        bitButton->SetKind(kind);
        const ButtonPicture* picture = bitButton->Picture();
        ASSERT_NE(picture, nullptr);
        // Addresses are compared, not contents: the button must hand out the table's own entry.
        // The count below relies on the same identity to show that no two kinds share a picture.
        EXPECT_EQ(picture, PictureOf(kind));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), picture), 0) << picture->Name;
        seen.push_back(picture);
        ASSERT_FALSE(picture->Shapes.empty()) << picture->Name;
        for (const PictureShape& shape : picture->Shapes) {
            // The fewest points a shape can be drawn from: a centre for a disc, two ends for a
            // line, three corners for anything else.
            const std::size_t points = shape.Shape == PictureShape::Form::Disc   ? 1
                                       : shape.Shape == PictureShape::Form::Line ? 2
                                                                                 : 3;
            EXPECT_GE(shape.Points.size(), points) << picture->Name;
            // How far paint extends from a point: the radius plus half the stroke. With a radius
            // of 3 and a width of 2 it is 4, so the point must lie between 4 and kPictureSide - 4
            // both ways.
            const float reach = shape.Radius + shape.Width / 2;
            for (const PicturePoint& p : shape.Points) {
                EXPECT_TRUE(p.X - reach >= 0 && p.X + reach <= kPictureSide && p.Y - reach >= 0 &&
                            p.Y + reach <= kPictureSide)
                    << picture->Name << " reaches out of its square at " << p.X << ", " << p.Y;
            }
        }
    }
}
