/*
 * Reads the form through Qt's accessibility interfaces, as a screen reader would, and checks
 * roles, names, descriptions and texts. Read fetches one named string of an object and Text its
 * content; the form and its controls come from the FormTest fixture. The day test also runs the
 * animation and pauses it before reading again.
 */
#include <QAccessible>

#include "form_fixture.h"

namespace {

std::string Read(QObject* object, QAccessible::Text which) {
    return QAccessible::queryAccessibleInterface(object)->text(which).toStdString();
}

std::string Text(QObject* object) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(object)->textInterface();
    // The fallback differs from an empty string, so an object without a text interface cannot pass
    // where "" is expected.
    return text ? text->text(0, text->characterCount()).toStdString() : "(no text interface)";
}

// The text follows "Day N". Its bodies add up to 1 + 9 + 61 + 308 = 379, the number of circles in
// a frame.
const std::string kBodies =
    ": the Sun, the planets Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, Neptune and "
    "Pluto with 61 moons, and an asteroid belt of 308 bodies.";

}  // namespace

// What a screen reader finds in the window, while everything a user sees stays as stored.
TEST_F(FormTest, TheWindowIsDescribedAsOrreryUnderItsStoredTitle) {
    EXPECT_EQ(form->windowTitle().toStdString(), "Form1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
    EXPECT_EQ(Read(form.get(), QAccessible::Name), "Form1");
    EXPECT_EQ(Read(form.get(), QAccessible::Description),
              "Orrery, an animated model of the solar system");
}

TEST_F(FormTest, TheDayIsReadFromTheDayLabelAndThePaintBoxWhenAsked) {
    QAccessibleInterface* day = QAccessible::queryAccessibleInterface(form->Label2);
    EXPECT_EQ(day->role(), QAccessible::StaticText);
    EXPECT_EQ(Read(form->Label2, QAccessible::Name), "Прошло дней со старта:");
    // Asserted so that front() is not called on an empty list.
    ASSERT_EQ(day->relations(QAccessible::Label).size(), 1);
    EXPECT_EQ(day->relations(QAccessible::Label).front().first->object(), form->Label1);
    EXPECT_EQ(Text(form->Label2), "");

    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->P1)->role(), QAccessible::Animation);
    EXPECT_EQ(Read(form->P1, QAccessible::Name), "Solar system");
    EXPECT_EQ(Read(form->P1, QAccessible::Description), "Day 0" + kBodies);

    RunUntilDay(3);
    // Pausing keeps a further tick from changing the day between the reads.
    Click(form->BitBtn1);
    EXPECT_EQ(Text(form->Label2), "3");
    EXPECT_EQ(Read(form->Label2, QAccessible::Name), "Прошло дней со старта:");
    EXPECT_EQ(Read(form->P1, QAccessible::Description), "Day 3" + kBodies);
    EXPECT_EQ(Text(form->P1), "Day 3" + kBodies);
}

TEST_F(FormTest, TheIntervalLabelIsNamedForWhatItShows) {
    EXPECT_EQ(Read(form->Label3, QAccessible::Name), "tick interval, seconds");
    // One click takes 10 ms off the initial 100, and 90 ms shows as 0.09.
    Click(form->Button1);
    EXPECT_EQ(Text(form->Label3), "0.09");
    EXPECT_EQ(form->Label3->Caption(), "0.09") << "the label itself shows no unit";
}
