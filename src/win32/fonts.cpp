/*
 * Turns a TFont into a GDI font and measures text in a memory context, which keeps the last font
 * selected until a call brings another name or height.
 */
#include "win32/fonts.h"

#include "win32/wide_text.h"

HFONT CreateFormFont(const TFont& font) {
    return CreateFontW(-font.PixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, Widen(font.Name).c_str());
}

TextMeasure::TextMeasure() : dc_(CreateCompatibleDC(nullptr)) {}

TextMeasure::~TextMeasure() {
    // The context goes first, so that the font is no longer selected anywhere when it is deleted.
    DeleteDC(dc_);
    if (font_) DeleteObject(font_);
}

TextSize TextMeasure::Measure(const TFont& font, const std::string& text) {
    if (!font_ || font.Name != name_ || font.PixelHeight != height_) {
        const HFONT made = CreateFormFont(font);
        // The new font is selected before the old one is deleted: GDI does not free a font that a
        // context still holds.
        SelectObject(dc_, made);
        if (font_) DeleteObject(font_);
        font_ = made;
        name_ = font.Name;
        height_ = font.PixelHeight;
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        lineHeight_ = metrics.tmAscent + metrics.tmDescent;
    }
    const std::wstring wide = Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    return {static_cast<int>(size.cx), lineHeight_};
}
