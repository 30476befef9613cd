#include "ppm_encoder.h"

#include <cstdint>
#include <cstring>

void EncodePpm(const Surface& surface, std::string& out) {
    const std::string header = "P6\n" + std::to_string(surface.Width()) + " " +
                               std::to_string(surface.Height()) + "\n255\n";
    const std::size_t pixels =
        static_cast<std::size_t>(surface.Width()) * static_cast<std::size_t>(surface.Height());
    // One byte of room past the image: each pixel is stored as four bytes, the fourth overwritten
    // by the next pixel's red.
    out.resize(header.size() + 3 * pixels + 1);
    std::memcpy(out.data(), header.data(), header.size());
    auto* bytes = reinterpret_cast<unsigned char*>(out.data() + header.size());
    const std::uint32_t* pixel = surface.Data();
    for (std::size_t i = 0; i < pixels; ++i) {
        // 0xAARRGGBB reversed and shifted is 0x00BBGGRR: red, green, blue, 0 in little-endian
        // memory.
        const std::uint32_t rgb = __builtin_bswap32(pixel[i]) >> 8;
        std::memcpy(bytes + 3 * i, &rgb, 4);
    }
    out.pop_back();
}
