/*
 * Allocates the pixel buffer row by row and, on a resize, carries over the top left part that both
 * sizes share.
 */
#include "platform/surface.h"

#include <algorithm>
#include <utility>

Surface::Surface(int width, int height, std::uint32_t fill) {
    Resize(width, height, fill);
}

void Surface::Resize(int width, int height, std::uint32_t fill) {
    // Without this clamp, the cast to size_t would turn a negative side into a huge count.
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    const int keptWidth = std::min(width, width_);
    const int keptHeight = std::min(height, height_);
    for (int y = 0; y < keptHeight; ++y) {
        std::copy_n(Row(y), keptWidth,
                    pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
    }
    // The members change last because the copy above still reads the old rows.
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
}
