#include "forms/window_font.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStaticText>
#include <QTransform>
#include <cmath>

#include "form_core/form.h"

QFont WindowFont(const TFont& stored) {
    if (stored.Name.empty()) return QApplication::font();
    QFont font(QString::fromStdString(StandInFont(stored.Name)));
    // Where the family is missing, Qt takes the desktop's sans-serif in its place.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(stored.PixelHeight);
    // Drawn as a bitmap font is: no anti-aliasing, and every glyph on whole pixels, so that a
    // text's width is the sum of whole-pixel advances.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

TextSize TextMeasure::Measure(const TFont& font, const std::string& text) {
    const std::pair<std::string, int> key(font.Name, font.PixelHeight);
    if (prepared_ != key) {
        prepared_ = key;
        font_ = WindowFont(font);
        numberGlyphs_.Prepare(font_);
    }
    const QString caption = QString::fromStdString(text);
    qreal width = 0;
    if (numberGlyphs_.Composes(caption)) {
        width = numberGlyphs_.Width(caption);
    } else {
        QStaticText laidOut(caption);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), font_);
        width = laidOut.size().width();
    }
    const QFontMetricsF metrics(font_);
    return {static_cast<int>(std::ceil(width)),
            static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()))};
}
