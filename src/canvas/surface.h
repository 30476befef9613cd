#pragma once

#include <cstdint>
#include <vector>

/// Sets `count` pixels from `first` to `pixel`, sixteen bytes a store: the black background of
/// every frame is the largest part of a frame's cost.
void FillPixels(std::uint32_t* first, std::size_t count, std::uint32_t pixel);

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
