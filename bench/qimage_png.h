#pragma once

#include <string>

#include "canvas/surface.h"

/// The surface as QImageWriter's truecolour PNG at its default level: the baseline that the
/// benchmarks measure EncodePng against. Empty on failure, with the reason in `error`.
std::string EncodeWithQImageWriter(const Surface& surface, std::string& error);
