#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "form_core/form.h"
#include "form_core/platform.h"

/// The form's font through GDI: the stored face at its character height (a negative height asks
/// GDI for that), in the default character set. Where the system has no such face, GDI's
/// mapper picks the nearest one.
HFONT CreateFormFont(const TFont& font);

/// Measures texts as a label draws them, in a memory context of the screen's, each font made
/// once.
class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    /// The width of the text's advances and the font's line height (ascent and descent).
    TextSize Measure(const TFont& font, const std::string& text);

private:
    HDC dc_;
    HFONT font_ = nullptr;
    std::string name_;
    int height_ = 0;
    int lineHeight_ = 0;
};
