#pragma once

#include <QFont>
#include <optional>
#include <string>

#include "form_core/platform.h"
#include "forms/number_glyphs.h"

struct TFont;

/// The Qt font that shows a form's `font`: the free font with its metrics that stands in for
/// the stored one, at its pixel height, drawn as a bitmap font is (no anti-aliasing, every
/// glyph on whole pixels); without a stored font, the desktop's.
QFont WindowFont(const TFont& font);

/// The size of a label's text as the label's widget draws it: a number from glyphs laid out
/// once per font (the day label changes on every tick), any other text laid out whole. The
/// height is whole pixels above the baseline and whole pixels below it, each rounded up.
class TextMeasure {
public:
    TextSize Measure(const TFont& font, const std::string& text);

private:
    std::optional<std::pair<std::string, int>> prepared_;  // the font's name and pixel height
    QFont font_;
    NumberGlyphs numberGlyphs_;
};
