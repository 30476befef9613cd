#pragma once

#include <cstdint>

/// A colour as the form library stores it: $00BBGGRR for an RGB value, or $80000000 plus a
/// system-colour index for a colour of the desktop's scheme.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;

inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clInactiveCaptionText = 0x80000013;
inline constexpr TColor cl3DLight = 0x80000016;

/// The colour as a 32-bit pixel 0xFFRRGGBB; system colours come from the system-colour table.
std::uint32_t ColorToPixel(TColor color);
