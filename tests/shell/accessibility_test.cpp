// Form1's window as a screen reader finds it through Qt's interfaces, while everything a user
// sees stays as stored.

#include <QAccessible>

#include "form1/scene_description.h"
#include "form_fixture.h"

namespace {

// Asks through Qt's accessibility layer instead of the widget's own properties. The object must
// have an accessible interface, since the result is used at once.
std::string Read(QObject* object, QAccessible::Text which) {
    return QAccessible::queryAccessibleInterface(object)->text(which).toStdString();
}

// A missing text interface gives a marker, not an empty string, so the check for an empty day
// label cannot pass by accident.
std::string Text(QObject* object) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(object)->textInterface();
    return text ? text->text(0, text->characterCount()).toStdString() : "(no text interface)";
}

}  // namespace

TEST_F(FormTest, TheWindowIsDescribedAsOrreryUnderItsStoredTitle) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Form1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.get())->role(), QAccessible::Window);
    EXPECT_EQ(Read(window.get(), QAccessible::Name), "Form1");
    EXPECT_EQ(Read(window.get(), QAccessible::Description),
              "Orrery, an animated model of the solar system");
}

TEST_F(FormTest, TheDayIsReadFromTheDayLabelAndThePaintBoxWhenAsked) {
    QWidget* dayLabel = View(form->Label2);
    QAccessibleInterface* day = QAccessible::queryAccessibleInterface(dayLabel);
    EXPECT_EQ(day->role(), QAccessible::StaticText);
    EXPECT_EQ(Read(dayLabel, QAccessible::Name), "Прошло дней со старта:");
    // The ASSERT ends the test here if there is no relation, before front() is called on an empty
    // list.
    ASSERT_EQ(day->relations(QAccessible::Label).size(), 1);
    EXPECT_EQ(day->relations(QAccessible::Label).front().first->object(), View(form->Label1));
    // Before the first tick the day label has no text, while the paint box below already describes
    // day 0.
    EXPECT_EQ(Text(dayLabel), "");

    QWidget* box = View(form->P1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::Animation);
    EXPECT_EQ(Read(box, QAccessible::Name), "Solar system");
    EXPECT_EQ(Read(box, QAccessible::Description), DescribeScene(0));

    RunUntilDay(3);
    // BitBtn1 stops the timer, so no later tick can move the day past 3 during the checks that
    // follow.
    Click(form->BitBtn1);
    EXPECT_EQ(Text(dayLabel), "3");
    // The name stays the same as the day changes: the number is read as the label's text.
    EXPECT_EQ(Read(dayLabel, QAccessible::Name), "Прошло дней со старта:");
    EXPECT_EQ(Read(box, QAccessible::Description), DescribeScene(3));
    // The paint box gives the same sentence as its description and through its text interface.
    EXPECT_EQ(Text(box), DescribeScene(3));
}

TEST_F(FormTest, TheIntervalLabelIsNamedForWhatItShows) {
    QWidget* interval = View(form->Label3);
    EXPECT_EQ(Read(interval, QAccessible::Name), "tick interval, seconds");
    Click(form->Button1);
    EXPECT_EQ(Text(interval), "0.09");
    EXPECT_EQ(form->Label3->Caption(), "0.09") << "the label itself shows no unit";
}
