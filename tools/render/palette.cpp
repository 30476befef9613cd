/*
 * Flattens the palette into three bytes a colour, so that 0x102030 at index 2 becomes 10 20 30
 * (hex) at bytes 6 to 8.
 */
#include "tools/render/palette.h"

std::vector<std::uint8_t> Palette::Entries() const {
    std::vector<std::uint8_t> entries;
    entries.reserve(3 * count_);
    for (std::size_t i = 0; i < count_; ++i) {
        entries.insert(entries.end(), {static_cast<std::uint8_t>(colours_[i] >> 16),
                                       static_cast<std::uint8_t>(colours_[i] >> 8),
                                       static_cast<std::uint8_t>(colours_[i])});
    }
    return entries;
}
