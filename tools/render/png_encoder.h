#pragma once

#include <string>

#include "canvas/surface.h"

/// The surface as the bytes of a PNG file: 8-bit palette for up to 256 colours, truecolour for
/// more. Empty if it could not be encoded (the reason then goes to `error`). Throws
/// std::bad_alloc when memory runs short, as drawing does, so that short memory is one failure
/// whichever of them meets it.
std::string EncodePng(const Surface& surface, std::string& error);
