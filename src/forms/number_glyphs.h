#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>
#include <array>

class QPainter;

/// The characters of a number (digits, sign, decimal separators) laid out once per font: in a
/// font that does not kern them, a number's characters sit at the sums of the advances before
/// them, so a number is drawn from these without being shaped anew. The day label changes on
/// every tick.
class NumberGlyphs {
public:
    /// Lays the characters out in `font`, and finds whether it composes them without kerning.
    void Prepare(const QFont& font);
    /// Whether `text` is made of these characters alone, in a font that composes them.
    bool Composes(const QString& text) const;
    /// The width of a text that Composes.
    qreal Width(const QString& text) const;
    /// Draws a text that Composes, its top left at (0, 0).
    void Draw(QPainter& painter, const QString& text) const;

private:
    static constexpr std::array<char16_t, 13> kCharacters = {
        u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'-', u'.', u','};
    static int IndexOf(QChar c);

    std::array<QStaticText, kCharacters.size()> glyphs_;
    std::array<qreal, kCharacters.size()> advances_{};
    bool composes_ = false;
};
