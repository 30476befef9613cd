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

/// The pixels 0xFFRRGGBB of the system colours that the program can meet: a standard scheme's,
/// unless a view that shows the desktop's own scheme sets them.
struct SystemColors {
    std::uint32_t WindowText = 0xFF000000;
    std::uint32_t InactiveCaptionText = 0xFFC8C8C8;
    std::uint32_t Light3D = 0xFFE3E3E3;

    /// The pixel of system colour `index` ($80000000 left off); black for any other index.
    std::uint32_t Pixel(TColor index) const;
};

/// The standard scheme, which the renderer and the Linux views show.
inline constexpr SystemColors kStandardSystemColors{};

/// The colour as a 32-bit pixel 0xFFRRGGBB; a system colour's comes from `system`.
std::uint32_t ColorToPixel(TColor color, const SystemColors& system = kStandardSystemColors);
