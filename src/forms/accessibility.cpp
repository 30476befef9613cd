#include "forms/accessibility.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <cmath>

#include "forms/control_views.h"
#include "forms/form_window.h"
#include "forms/paint_box_view.h"

namespace {

// A control whose whole content is one read-only text without a caret or selection.
class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    TextAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override {
        return Content().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Content().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    // One run without attributes spans the whole text.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }
    // The text is not drawn as characters of its own unless a subclass says where.
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }

protected:
    virtual QString Content() const = 0;
};

// A label: its caption as text, and its name from the caption that labels it. Its role is a
// label's: the day and interval labels are read when asked, as a clock is, and not announced.
class LabelAccessible : public TextAccessible {
public:
    explicit LabelAccessible(LabelView* label) : TextAccessible(label, QAccessible::StaticText) {}

    using TextAccessible::text;
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) return Content();
        return QAccessibleWidget::text(type);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        QWidget* buddy = Label()->buddy();
        if (buddy && (match & QAccessible::Labelled)) {
            found.append({QAccessible::queryAccessibleInterface(buddy), QAccessible::Labelled});
        }
        return found;
    }

    // The label draws its text from its top left corner, without margins, and is as wide as
    // the text; a character spans the whole pixels its advance touches.
    QRect characterRect(int offset) const override {
        const QString content = Content();
        if (offset < 0 || offset >= content.size()) return QRect();
        const QFontMetricsF metrics(Label()->font());
        const auto left =
            static_cast<int>(std::floor(metrics.horizontalAdvance(content.left(offset))));
        const auto right =
            static_cast<int>(std::ceil(metrics.horizontalAdvance(content.left(offset + 1))));
        return QRect(left, 0, right - left, Label()->height())
            .translated(Label()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point)) return offset;
        }
        return -1;
    }

protected:
    QString Content() const override { return Label()->text(); }

private:
    const LabelView* Label() const { return static_cast<const LabelView*>(widget()); }
};

// The paint box: an animation described by its owner, on demand. The description is also its
// text: AT-SPI clients keep a description they have read until told it changed, which a tick
// never tells them, but read a text anew each time.
class PaintBoxAccessible : public TextAccessible {
public:
    explicit PaintBoxAccessible(PaintBoxView* box) : TextAccessible(box, QAccessible::Animation) {}

    using TextAccessible::text;
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Description && Box().Describe) return Content();
        return QAccessibleWidget::text(type);
    }

protected:
    QString Content() const override {
        return Box().Describe ? QString::fromStdString(Box().Describe())
                              : widget()->accessibleDescription();
    }

private:
    const TPaintBox& Box() const { return static_cast<const PaintBoxView*>(widget())->Box(); }
};

// A button, as Qt presents a push button, but pressed at once: Qt's own press is a click
// animated for 100 ms, which takes in every press made meanwhile, where each press of a screen
// reader must be one click, as each click of the mouse is.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(ButtonView* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return WithoutMnemonic(Button()->text());
        }
        return QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button()->isDown();
        return state;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            Button()->click();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }

    // The caption as read: "&&" is one '&', another '&' only marks the mnemonic.
    static QString WithoutMnemonic(const QString& caption) {
        QString read;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == QLatin1Char('&')) {
                if (++i == caption.size()) break;
            }
            read += caption[i];
        }
        return read;
    }
};

QAccessibleInterface* ControlAccessible(const QString&, QObject* object) {
    // A form is a top-level window with a title, not a filler inside one.
    if (auto* form = dynamic_cast<FormWindow*>(object)) {
        return new QAccessibleWidget(form, QAccessible::Window);
    }
    if (auto* label = dynamic_cast<LabelView*>(object)) return new LabelAccessible(label);
    if (auto* box = dynamic_cast<PaintBoxView*>(object)) return new PaintBoxAccessible(box);
    if (auto* button = dynamic_cast<ButtonView*>(object)) return new ButtonAccessible(button);
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    QAccessible::installFactory(ControlAccessible);
}
