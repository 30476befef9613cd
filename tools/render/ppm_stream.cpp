/*
 * Keeps a surface encoded as one PPM image in a string, re-encodes only what changed in it, and
 * widens the pipe that such a stream can go out through. An update either rebuilds header and
 * pixels or overwrites the changed boxes inside the bytes already there. Both paths write through
 * one helper that stays within its run, so pixels outside a box keep their bytes. The box path
 * relies on the size and header length that the last full encoding stored.
 */
#include "tools/render/ppm_stream.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

// Pixel 0xAARRGGBB as red, green, blue, then a fourth byte that the next pixel overwrites:
// reversed and shifted it is 0x00BBGGRR, which little-endian memory holds as R, G, B, 0.
void PutPixel(unsigned char* at, std::uint32_t pixel) {
    const std::uint32_t rgb = __builtin_bswap32(pixel) >> 8;
    std::memcpy(at, &rgb, 4);
}

// `count` pixels from `pixels` as red, green and blue bytes at `at`; writes nothing past them.
void PutRun(unsigned char* at, const std::uint32_t* pixels, std::size_t count) {
    if (count == 0) return;
    // The last pixel is left out of this loop because PutPixel stores four bytes: at the image's
    // end the fourth would land past the string, and at a box's right edge it would zero the red
    // of an unchanged neighbour.
    for (std::size_t i = 0; i + 1 < count; ++i) PutPixel(at + 3 * i, pixels[i]);
    const std::uint32_t last = pixels[count - 1];
    unsigned char* end = at + 3 * (count - 1);
    end[0] = static_cast<unsigned char>(last >> 16);
    end[1] = static_cast<unsigned char>(last >> 8);
    end[2] = static_cast<unsigned char>(last);
}

constexpr int kLargestPipe = 1 << 20;

}  // namespace

void PpmImage::Update(const Surface& surface, const std::vector<ClipRect>& changes,
                      bool changedEverything) {
    if (changedEverything || width_ != surface.Width() || height_ != surface.Height()) {
        EncodeAll(surface);
        return;
    }
    for (const ClipRect& box : changes) EncodeBox(surface, box);
}

void PpmImage::EncodeAll(const Surface& surface) {
    // Forgotten first: if memory runs short below, the next update starts from nothing again.
    width_ = 0;
    height_ = 0;
    const std::string header = PpmHeader(surface.Width(), surface.Height());
    const std::size_t pixels =
        static_cast<std::size_t>(surface.Width()) * static_cast<std::size_t>(surface.Height());
    bytes_.resize(header.size() + 3 * pixels);
    std::memcpy(bytes_.data(), header.data(), header.size());
    headerSize_ = header.size();
    PutRun(reinterpret_cast<unsigned char*>(bytes_.data() + headerSize_), surface.Data(), pixels);
    width_ = surface.Width();
    height_ = surface.Height();
}

void PpmImage::EncodeBox(const Surface& surface, const ClipRect& box) {
    // Boxes may reach past the surface and are clipped to it; Right and Bottom are exclusive, so
    // Left -2 and Right 3 cover columns 0 to 2.
    const int left = std::max(box.Left, 0);
    const int right = std::min(box.Right, width_);
    // An empty box must stop here: a negative width cast to std::size_t below would become a huge
    // count.
    if (left >= right) return;
    auto* const image = reinterpret_cast<unsigned char*>(bytes_.data() + headerSize_);
    for (int y = std::max(box.Top, 0); y < std::min(box.Bottom, height_); ++y) {
        // Rows follow one another without padding: at width 10, row 2 and column 3 are pixel 23,
        // which starts 69 bytes after the header.
        const std::size_t first = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                  static_cast<std::size_t>(left);
        PutRun(image + 3 * first, surface.Row(y) + left, static_cast<std::size_t>(right - left));
    }
}

std::string PpmHeader(int width, int height) {
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
}

std::uint64_t PpmImageBytes(int width, int height) {
    return PpmHeader(width, height).size() +
           3 * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

void EnlargePipe(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
    int size = kLargestPipe;
    std::ifstream limit("/proc/sys/fs/pipe-max-size");
    if (int most = 0; limit >> most && most > 0) size = std::min(size, most);
    // A pipe that already holds this much is left alone, so the call never shrinks one.
    if (::fcntl(fd, F_GETPIPE_SZ) >= size) return;
    (void)::fcntl(fd, F_SETPIPE_SZ, size);
}
