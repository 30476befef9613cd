#pragma once

#include <string>

#include "canvas/surface.h"

/// The surface as the bytes of a PNG file; empty if it could not be encoded (the reason then goes
/// to `error`). Throws std::bad_alloc when memory runs short, as drawing does, so that short
/// memory is one failure whichever of them meets it.
std::string EncodePng(const Surface& surface, std::string& error);

/// The surface as QImageWriter's truecolour PNG at its default level: what EncodePng falls back on
/// for more than 256 colours, and the way every frame was written before, which the tests and the
/// benchmarks measure against. Empty on failure, with the reason in `error`.
std::string EncodeTruecolourPng(const Surface& surface, std::string& error);
