#include "canvas/surface.h"

#include <emmintrin.h>

#include <algorithm>
#include <utility>

void FillPixels(std::uint32_t* first, std::size_t count, std::uint32_t pixel) {
    if (count < 4) {
        while (count-- > 0) *first++ = pixel;
        return;
    }
    // One unaligned store for the head and one for the tail, aligned stores between them: a
    // store that straddles two cache lines costs about twice as much.
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    std::uint32_t* const end = first + count;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), four);
    auto* block = reinterpret_cast<__m128i*>((reinterpret_cast<std::uintptr_t>(first) + 15) &
                                             ~std::uintptr_t{15});
    auto* const blocksEnd =
        reinterpret_cast<__m128i*>(reinterpret_cast<std::uintptr_t>(end) & ~std::uintptr_t{15});
    for (; block < blocksEnd; ++block) _mm_store_si128(block, four);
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
