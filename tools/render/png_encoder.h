#pragma once

#include <memory>
#include <string>

#include "canvas/surface.h"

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
