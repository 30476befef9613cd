#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "canvas/surface.h"
#include "tools/render/frame_change.h"
#include "tools/render/palette.h"

/// The surface as the bytes of a PNG file: 8-bit palette for up to 256 colours, truecolour for
/// more. Empty if it could not be encoded (the reason then goes to `error`). Throws
/// std::bad_alloc when memory runs short, as drawing does, so that short memory is one failure
/// whichever of them meets it.
std::string EncodePng(const Surface& surface, std::string& error);

/// EncodePng for a sequence of surfaces, or of an APNG's frames: the encoder keeps its working
/// memory (zlib's state, a block of rows) from one to the next instead of taking and giving it
/// back every time, and each file is the same as EncodePng gives.
class PngEncoder {
public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    /// As EncodePng.
    std::string Encode(const Surface& surface, std::string& error);

    /// Frame `index` of an APNG (0 is the first, which is also the image that a viewer without
    /// animation shows), deflated as EncodePng deflates, shown for `delay` milliseconds and left
    /// in place under the next: the box of `change`, whose indices are the palette's or
    /// ApngHeader's transparent one, which leaves the frame before showing. Empty with `error`
    /// set if it could not be encoded; throws std::bad_alloc when memory runs short.
    std::string EncodeApngFrame(const FrameChange& change, std::uint8_t transparent,
                                std::uint32_t index, unsigned delay, std::string& error);

    struct Workspace;

private:
    std::unique_ptr<Workspace> work_;
};

/// The start of an animated PNG (APNG) of `frames` frames of `width` x `height` pixels that plays
/// `plays` times, 0 for ever: the signature, the header, the animation's control, and an 8-bit
/// palette of the colours of `palette` (at most kMaxAnimationColours) with a transparent index
/// after them, the palette's size. Empty if it cannot be (the reason then goes to `error`).
std::string ApngHeader(int width, int height, const Palette& palette, std::uint32_t frames,
                       std::uint32_t plays, std::string& error);

/// The last chunk of a PNG, IEND.
std::string PngEnd();
