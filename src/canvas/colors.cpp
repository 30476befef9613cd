#include "canvas/colors.h"

namespace {

constexpr TColor kSystemColorFlag = 0x80000000;

struct SystemColor {
    TColor index;
    std::uint8_t red, green, blue;
};

// The desktop's system colours that the program can meet, at the values of a standard scheme.
constexpr SystemColor kSystemColors[] = {
    {8, 0, 0, 0},         // window text
    {19, 200, 200, 200},  // inactive caption text
    {22, 227, 227, 227},  // light edge of 3D elements
};

std::uint32_t Pixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

}  // namespace

std::uint32_t ColorToPixel(TColor color) {
    if (color & kSystemColorFlag) {
        const TColor index = color & ~kSystemColorFlag;
        for (const SystemColor& entry : kSystemColors) {
            if (entry.index == index) return Pixel(entry.red, entry.green, entry.blue);
        }
        return Pixel(0, 0, 0);
    }
    return Pixel(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}
