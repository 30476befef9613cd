/*
 * Draws numbers from characters laid out in advance, which works only where the font adds no
 * kerning. Prepare must run first and again after each font change; Width and Draw then rely on
 * Composes having accepted the text. One index from IndexOf serves both the glyphs and their
 * advances.
 */
#include "forms/number_glyphs.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

int NumberGlyphs::IndexOf(QChar c) {
    for (std::size_t i = 0; i < kCharacters.size(); ++i) {
        if (c.unicode() == kCharacters[i]) return static_cast<int>(i);
    }
    return -1;
}

void NumberGlyphs::Prepare(const QFont& font) {
    const QFontMetricsF metrics(font);
    composes_ = true;
    for (std::size_t i = 0; i < kCharacters.size(); ++i) {
        const QString character(QChar(kCharacters[i]));
        composes_ = composes_ && metrics.inFont(character.front());
        glyphs_[i].setText(character);
        glyphs_[i].setTextFormat(Qt::PlainText);
        glyphs_[i].prepare(QTransform(), font);
        advances_[i] = metrics.horizontalAdvance(character);
    }
    // Every pair as the font shapes it: a kerned pair would sit closer than its two advances.
    for (std::size_t a = 0; a < kCharacters.size() && composes_; ++a) {
        for (std::size_t b = 0; b < kCharacters.size() && composes_; ++b) {
            const QString pair = QString(QChar(kCharacters[a])) + QChar(kCharacters[b]);
            composes_ = metrics.horizontalAdvance(pair) == advances_[a] + advances_[b];
        }
    }
}

bool NumberGlyphs::Composes(const QString& text) const {
    if (!composes_ || text.isEmpty()) return false;
    for (const QChar c : text) {
        if (IndexOf(c) < 0) return false;
    }
    return true;
}

// IndexOf gives -1 for a foreign character, which the cast would turn into an index far outside
// the array; hence the need for Composes.
qreal NumberGlyphs::Width(const QString& text) const {
    qreal width = 0;
    for (const QChar c : text) width += advances_[static_cast<std::size_t>(IndexOf(c))];
    return width;
}

void NumberGlyphs::Draw(QPainter& painter, const QString& text) const {
    qreal x = 0;
    for (const QChar c : text) {
        const auto i = static_cast<std::size_t>(IndexOf(c));
        painter.drawStaticText(QPointF(x, 0), glyphs_[i]);
        // With advances of 4 for '-' and 7 for '1', the characters of "-12" start at 0, 4 and 11.
        x += advances_[i];
    }
}
