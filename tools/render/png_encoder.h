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

/// EncodePng for a sequence of surfaces: the encoder keeps its working memory (zlib's state, a
/// block of rows) from one surface to the next instead of taking and giving it back every time,
/// and each file is the same as EncodePng gives.
class PngEncoder {
public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    /// As EncodePng.
    std::string Encode(const Surface& surface, std::string& error);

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

/// The frames of an APNG, deflated as EncodePng deflates; the encoder keeps zlib's memory from one
/// frame to the next.
class ApngEncoder {
public:
    ApngEncoder();
    ~ApngEncoder();
    ApngEncoder(const ApngEncoder&) = delete;
    ApngEncoder& operator=(const ApngEncoder&) = delete;

    /// Frame `index` (0 is the first, which is also the image that a viewer without animation
    /// shows), shown for `delay` milliseconds and left in place under the next: the box of
    /// `change`, whose indices are the palette's or ApngHeader's transparent one, which leaves the
    /// frame before showing. Empty with `error` set if it could not be encoded; throws
    /// std::bad_alloc when memory runs short.
    std::string Encode(const FrameChange& change, std::uint8_t transparent, std::uint32_t index,
                       unsigned delay, std::string& error);

private:
    std::unique_ptr<PngEncoder::Workspace> work_;
};

/// The last chunk of a PNG, IEND.
std::string PngEnd();
