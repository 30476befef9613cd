/*
 * Checks what assistive technology gets from the form library through Qt's accessibility
 * interfaces, and that the program's icon matches its SVG source. A fixture builds one form with
 * two labels and a paint box, and its tests query their roles, names, texts, relations and
 * character rectangles. The icon test stands apart: it compares the running application's window
 * icon with a fresh rendering of the SVG.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/paint_box.h"

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    // Qt caches and owns the interface, so callers don't delete it, and asking twice for one
    // object gives the same pointer. The relation checks below compare pointers and rely on that.
    return QAccessible::queryAccessibleInterface(object);
}

std::string Name(QAccessibleInterface* accessible) {
    return accessible->text(QAccessible::Name).toStdString();
}

// The whole text of the text interface, or "(none)" without one.
std::string Text(QAccessibleInterface* accessible) {
    QAccessibleTextInterface* text = accessible->textInterface();
    return text ? text->text(0, text->characterCount()).toStdString() : "(none)";
}

std::vector<QAccessibleInterface*> Related(QAccessibleInterface* accessible,
                                           QAccessible::Relation relation) {
    std::vector<QAccessibleInterface*> found;
    for (const auto& [other, kind] : accessible->relations(relation)) found.push_back(other);
    return found;
}

class Accessibility : public ::testing::Test {
protected:
    Accessibility() {
        caption->SetBounds(8, 8, 3, 13);
        caption->SetCaption("Days:");
        value->SetBounds(8, 24, 3, 13);
        box->SetBounds(40, 0, 64, 64);
        form.setWindowTitle(QStringLiteral("Title"));
    }

    // Declared before the controls because their initialisers pass it to their constructors, and
    // members are built in declaration order.
    TForm form{96};
    TLabel* caption = new TLabel(&form);
    TLabel* value = new TLabel(&form);
    TPaintBox* box = new TPaintBox(&form);
};

}  // namespace

TEST_F(Accessibility, AFormIsAWindowNamedByItsTitle) {
    EXPECT_EQ(Accessible(&form)->role(), QAccessible::Window);
    EXPECT_EQ(Name(Accessible(&form)), "Title");
}

TEST_F(Accessibility, ALabelIsReadAsTextAndNamedByItsCaption) {
    value->SetCaption("42");
    EXPECT_EQ(Accessible(value)->role(), QAccessible::StaticText);
    EXPECT_EQ(Name(Accessible(value)), "42");
    EXPECT_EQ(Text(Accessible(value)), "42");

    // The buddy link is set on one side only but must be readable from both. The accessible name
    // replaces the caption as the name, while the text interface still gives the caption.
    caption->setBuddy(value);
    value->setAccessibleName(QStringLiteral("Days:"));
    EXPECT_EQ(Name(Accessible(value)), "Days:");
    EXPECT_EQ(Text(Accessible(value)), "42");
    EXPECT_EQ(Related(Accessible(value), QAccessible::Label), std::vector{Accessible(caption)});
    EXPECT_EQ(Related(Accessible(caption), QAccessible::Labelled), std::vector{Accessible(value)});
    value->SetCaption("43");
    EXPECT_EQ(Text(Accessible(value)), "43") << "the text is read anew, never kept";
}

TEST_F(Accessibility, ALabelsCharactersLieWhereItDrawsThem) {
    value->SetCaption("123");
    QAccessibleTextInterface* text = Accessible(value)->textInterface();
    // characterRect and offsetAtPoint work in screen coordinates, so the label's rectangle is
    // mapped to them too.
    const QRect label(value->mapToGlobal(QPoint(0, 0)), value->size());
    // One pixel left of the label, so that the first character, which starts on the label's edge,
    // passes the strict comparison.
    int left = label.left() - 1;
    for (int offset = 0; offset < 3; ++offset) {
        const QRect character = text->characterRect(offset);
        EXPECT_TRUE(label.contains(character)) << "character " << offset;
        EXPECT_GT(character.left(), left) << "character " << offset << " is not right of the last";
        EXPECT_EQ(text->offsetAtPoint(character.center()), offset);
        left = character.left();
    }
    EXPECT_EQ(text->characterRect(0).left(), label.left());
    EXPECT_EQ(text->characterRect(2).right(), label.right()) << "the characters span the label";
    // QRect's bottomRight is the last pixel inside, so one further each way is just outside, where
    // no character is found.
    EXPECT_EQ(text->offsetAtPoint(label.bottomRight() + QPoint(1, 1)), -1);
}

TEST_F(Accessibility, APaintBoxIsAnAnimationDescribedWhenAsked) {
    EXPECT_EQ(Accessible(box)->role(), QAccessible::Animation);
    int day = 0;
    // Captures day by reference: the change to 7 must show at the next query, with nothing told to
    // the box.
    box->Describe = [&] { return "Day " + std::to_string(day); };
    EXPECT_EQ(Accessible(box)->text(QAccessible::Description).toStdString(), "Day 0");
    day = 7;
    EXPECT_EQ(Accessible(box)->text(QAccessible::Description).toStdString(), "Day 7");
    EXPECT_EQ(Text(Accessible(box)), "Day 7");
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
    // Stops here on a bad file, since an invalid renderer draws nothing and a blank icon would
    // then match the blank expectation.
    ASSERT_TRUE(packaged.isValid()) << ORRERY_ICON_SVG;
    for (const QSize& size : sizes) {
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, and the SVG need not cover them all.
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        packaged.render(&painter);
        painter.end();
        // Converted to the format of the expected image, so that the comparison is about pixels
        // and not about how they are stored.
        const QImage actual =
            icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(actual, expected) << size.width() << "x" << size.height();
    }
}
