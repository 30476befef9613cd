/*
 * Turns a TColor into an opaque pixel: the top bit selects a lookup in the scheme, otherwise the
 * colour bytes are reversed.
 */
#include "canvas/colors.h"

namespace {

constexpr TColor kSystemColorFlag = 0x80000000;

std::uint32_t Pixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

}  // namespace

std::uint32_t SystemColors::Pixel(TColor index) const {
    switch (index) {
        case clWindowText & ~kSystemColorFlag:
            return WindowText;
        case clInactiveCaptionText & ~kSystemColorFlag:
            return InactiveCaptionText;
        case cl3DLight & ~kSystemColorFlag:
            return Light3D;
        default:
            // Unqualified, the name would find this one-argument member instead.
            return ::Pixel(0, 0, 0);
    }
}

std::uint32_t ColorToPixel(TColor color, const SystemColors& system) {
    if (color & kSystemColorFlag) return system.Pixel(color & ~kSystemColorFlag);
    // Red is the lowest byte: clSkyBlue, 0xF0CAA6, becomes 0xFFA6CAF0.
    return Pixel(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}
