#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"
#include "canvas/surface.h"

/// A surface as a binary PPM image (P6, 255 levels): the header, then the red, green and blue
/// bytes of every pixel, rows top to bottom. The image is kept from one frame to the next, and
/// only the pixels that drawing changed are encoded again.
class PpmImage {
public:
    /// Brings the image up to date with `surface`, on which, since the last update, only the boxes
    /// `changes` changed, or anything when `changedEverything`: what the RasterCanvas that drew
    /// on it reports. The first update, and one at a new size, encodes every pixel.
    void Update(const Surface& surface, const std::vector<ClipRect>& changes,
                bool changedEverything);

    /// The image's bytes, as of the last update.
    const std::string& Bytes() const { return bytes_; }

private:
    void EncodeAll(const Surface& surface);
    void EncodeBox(const Surface& surface, const ClipRect& box);

    std::string bytes_;
    std::size_t headerSize_ = 0;
    int width_ = 0;  ///< the size encoded; 0 until an update has encoded every pixel
    int height_ = 0;
};

/// The header of a PPM image of `width` x `height` pixels: "P6", the size, the largest level.
std::string PpmHeader(int width, int height);

/// The bytes of a PPM image of `width` x `height` pixels, its header and 3 bytes a pixel: what
/// ffmpeg's -frame_size is told.
std::uint64_t PpmImageBytes(int width, int height);

/// Enlarges the pipe on descriptor `fd`, if it is one, to 1 MiB or as much as the system lets an
/// unprivileged process have (/proc/sys/fs/pipe-max-size), so that a frame goes out in fewer
/// writes and the reader wakes less often. Anything else, or a refusal, is left as it is.
void EnlargePipe(int fd);
