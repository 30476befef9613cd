#include "canvas/surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

void FillPixels(std::uint32_t* first, std::size_t count, std::uint32_t pixel) {
    if (count < 4) {
        while (count-- > 0) *first++ = pixel;
        return;
    }
    // Four pixels a store through the compiler's generic vectors, which become SSE2 on x86-64,
    // NEON on arm64 and plain stores elsewhere. One unaligned store for the head and one for the
    // tail, aligned stores between them: a store that straddles two cache lines costs about
    // twice as much.
    using FourPixels = std::uint32_t __attribute__((vector_size(16)));
    const FourPixels four = {pixel, pixel, pixel, pixel};
    std::uint32_t* const end = first + count;
    std::memcpy(first, &four, sizeof four);
    std::memcpy(end - 4, &four, sizeof four);
    auto* block = reinterpret_cast<FourPixels*>((reinterpret_cast<std::uintptr_t>(first) + 15) &
                                                ~std::uintptr_t{15});
    auto* const blocksEnd =
        reinterpret_cast<FourPixels*>(reinterpret_cast<std::uintptr_t>(end) & ~std::uintptr_t{15});
    for (; block < blocksEnd; ++block) *block = four;
}

Surface::Surface(int width, int height, std::uint32_t fill) {
    Resize(width, height, fill);
}

void Surface::Resize(int width, int height, std::uint32_t fill) {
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
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
}
