/*
 * Checks what a screen reader gets from a form's window through Qt's accessibility interfaces, and
 * that the program's icon matches its packaged picture. The fixture fills a form with controls and
 * builds a FormWindow over it; the tests find the widget of a control through the window and
 * question that widget's interface. Changes are made on the form's side and read back through Qt,
 * while a press goes the other way, from Qt to the control's handler. The icon test needs no form
 * and compares pixels. Both rely on the application object existing before they run.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "form_core/controls.h"
#include "form_core/form.h"
#include "form_core/paint_box.h"
#include "forms/application.h"
#include "forms/form_window.h"

namespace {

// QAccessible owns the interface and hands out the same one for the same object, so callers do not
// delete it and the relation tests can compare pointers.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

std::string Name(QAccessibleInterface* accessible) {
    return accessible->text(QAccessible::Name).toStdString();
}

// The whole text of the text interface, or "(none)" without one.
std::string Text(QAccessibleInterface* accessible) {
    // An object without a text interface gives "(none)", which keeps it apart from one whose text
    // is empty.
    QAccessibleTextInterface* text = accessible->textInterface();
    return text ? text->text(0, text->characterCount()).toStdString() : "(none)";
}

std::vector<QAccessibleInterface*> Related(QAccessibleInterface* accessible,
                                           QAccessible::Relation relation) {
    std::vector<QAccessibleInterface*> found;
    // The call already filters by relation, so the kind in each pair is not needed and only the
    // interface is kept.
    for (const auto& [other, kind] : accessible->relations(relation)) found.push_back(other);
    return found;
}

// A window with a caption label and the value it captions, a plain label named by its own
// text, and a paint box.
class Accessibility : public ::testing::Test {
protected:
    Accessibility() {
        form.Caption = "Title";
        form.AccessibleDescription = "a window for the test";
        caption->SetBounds(8, 8, 3, 13);
        caption->SetCaption("Days:");
        // The one link set between the two labels; the relations are expected to be found from
        // either end of it.
        caption->FocusControl = value;
        value->SetBounds(8, 24, 3, 13);
        value->SetCaption("42");
        // Makes the name differ from the text, "Days:" against "42", so that a test can tell which
        // of the two it was given.
        value->AccessibleName = "Days:";
        plain->SetBounds(8, 40, 3, 13);
        plain->SetCaption("123");
        box->SetBounds(40, 0, 64, 64);
        // Reads day at each call, so a test changes the description by setting the field, with
        // nothing to notify.
        box->Describe = [this] { return "Day " + std::to_string(day); };
        button->SetBounds(8, 72, 75, 25);
        // A doubled ampersand stands for one that is shown, and a single one marks the next letter
        // as the mnemonic, so this is read as "Faster & slower".
        button->SetCaption("Faster && &slower");
        button->OnClick = [this](TObject*) { ++clicks; };
        window = std::make_unique<FormWindow>(form);
    }

    QAccessibleInterface* Of(const TControl* control) {
        return Accessible(window->ViewOf(control));
    }

    TForm form{*Application, 96};
    TLabel* caption = form.Create<TLabel>();
    TLabel* value = form.Create<TLabel>();
    TLabel* plain = form.Create<TLabel>();
    TPaintBox* box = form.Create<TPaintBox>();
    TButton* button = form.Create<TButton>();
    int day = 0;
    int clicks = 0;
    // Declared last and so destroyed first: the window goes before the form and the controls it
    // shows.
    std::unique_ptr<FormWindow> window;
};

}  // namespace

TEST_F(Accessibility, AFormIsAWindowNamedByItsTitle) {
    EXPECT_EQ(Accessible(window.get())->role(), QAccessible::Window);
    EXPECT_EQ(Name(Accessible(window.get())), "Title");
    EXPECT_EQ(Accessible(window.get())->text(QAccessible::Description).toStdString(),
              "a window for the test");
}

TEST_F(Accessibility, ALabelIsReadAsTextNamedByItsCaptionOrItsOwnText) {
    EXPECT_EQ(Of(plain)->role(), QAccessible::StaticText);
    EXPECT_EQ(Name(Of(plain)), "123");
    EXPECT_EQ(Text(Of(plain)), "123");

    EXPECT_EQ(Name(Of(value)), "Days:");
    EXPECT_EQ(Text(Of(value)), "42");
    // The relation names what the other object is to the one asked: the value's Label is the
    // caption, and the caption's Labelled is the value.
    EXPECT_EQ(Related(Of(value), QAccessible::Label), std::vector{Of(caption)});
    EXPECT_EQ(Related(Of(caption), QAccessible::Labelled), std::vector{Of(value)});
    value->SetCaption("43");
    EXPECT_EQ(Text(Of(value)), "43") << "the text is read anew, never kept";
}

TEST_F(Accessibility, ALabelsCharactersLieWhereItDrawsThem) {
    QWidget* view = window->ViewOf(plain);
    QAccessibleTextInterface* text = Of(plain)->textInterface();
    // Qt's text interface works in screen coordinates, so the label's rectangle is moved to them
    // before anything is compared.
    const QRect label(view->mapToGlobal(QPoint(0, 0)), view->size());
    // One pixel before the label, so that the first character, which starts exactly at its left
    // edge, passes the strict comparison.
    int left = label.left() - 1;
    for (int offset = 0; offset < 3; ++offset) {
        const QRect character = text->characterRect(offset);
        EXPECT_TRUE(label.contains(character)) << "character " << offset;
        EXPECT_GT(character.left(), left) << "character " << offset << " is not right of the last";
        // Goes there and back: the centre of a character's rectangle must lead to the same
        // character again.
        EXPECT_EQ(text->offsetAtPoint(character.center()), offset);
        left = character.left();
    }
    EXPECT_EQ(text->characterRect(0).left(), label.left());
    // QRect's right() is the last pixel inside, left + width - 1, so equality means that no gap or
    // overhang remains after the last character.
    EXPECT_EQ(text->characterRect(2).right(), label.right()) << "the characters span the label";
    // The nearest point diagonally outside the label, where no character may be found.
    EXPECT_EQ(text->offsetAtPoint(label.bottomRight() + QPoint(1, 1)), -1);
}

TEST_F(Accessibility, APaintBoxIsAnAnimationDescribedWhenAsked) {
    EXPECT_EQ(Of(box)->role(), QAccessible::Animation);
    EXPECT_EQ(Of(box)->text(QAccessible::Description).toStdString(), "Day 0");
    day = 7;
    EXPECT_EQ(Of(box)->text(QAccessible::Description).toStdString(), "Day 7");
    EXPECT_EQ(Text(Of(box)), "Day 7");
}

TEST_F(Accessibility, EveryPressOfAButtonIsOneClickAtOnce) {
    QAccessibleInterface* accessible = Of(button);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(Name(accessible), "Faster & slower") << "read as shown, without the mnemonic's mark";
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // A screen reader's presses come as fast as it sends them: none may wait for another.
    for (int press = 1; press <= 5; ++press) {
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Checked with no event loop run in between: a click put off to a timer or an event would
        // leave the count behind the presses.
        EXPECT_EQ(clicks, press);
    }
    EXPECT_FALSE(accessible->state().pressed) << "the button is up again after each press";
}

// The icon is drawn from the picture built into the program: a missing resource would draw
// nothing, and every size would be blank.
TEST(ProgramIcon, IsThePackagedPictureAtEverySize) {
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    // A title bar's and a dock's sizes.
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(128, 128)));
    QSvgRenderer packaged(QStringLiteral(ORRERY_ICON_SVG));
    ASSERT_TRUE(packaged.isValid()) << ORRERY_ICON_SVG;
    for (const QSize& size : sizes) {
        // The same format as the converted icon below, since QImage's comparison also takes the
        // format into account.
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, and the picture need not cover them all, so without
        // this the comparison could fail at random.
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        packaged.render(&painter);
        // Painting must be finished before the image is read.
        painter.end();
        const QImage actual =
            icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(actual, expected) << size.width() << "x" << size.height();
    }
}
