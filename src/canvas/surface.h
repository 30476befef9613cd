#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

/// Sets `count` pixels from `first` to `pixel`, sixteen bytes a store, aligned: for long runs.
void FillPixels(std::uint32_t* first, std::size_t count, std::uint32_t pixel);

/// The same for short runs, a disc's rows and the boxes of up to 64 pixels that a frame clears:
/// no call and no alignment, four pixels a store, the last one overlapping the one before it.
inline void FillShortRun(std::uint32_t* first, std::size_t count, std::uint32_t pixel) {
    if (count < 4) {
        for (std::size_t i = 0; i < count; ++i) first[i] = pixel;
        return;
    }
    using FourPixels = std::uint32_t __attribute__((vector_size(16)));
    const FourPixels four = {pixel, pixel, pixel, pixel};
    for (std::size_t i = 0; i + 4 < count; i += 4) std::memcpy(first + i, &four, sizeof four);
    std::memcpy(first + count - 4, &four, sizeof four);
}

/// A persistent raster of 0xFFRRGGBB pixels, rows top to bottom.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, std::uint32_t fill = 0xFF000000);

    /// Changes the size; the pixels that stay inside keep their value, new ones get `fill`.
    void Resize(int width, int height, std::uint32_t fill = 0xFF000000);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
    void SetPixel(int x, int y, std::uint32_t pixel) { pixels_[Index(x, y)] = pixel; }
    std::uint32_t* Row(int y) { return pixels_.data() + Index(0, y); }
    const std::uint32_t* Row(int y) const { return pixels_.data() + Index(0, y); }
    const std::uint32_t* Data() const { return pixels_.data(); }
    std::uint32_t* Data() { return pixels_.data(); }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};
