#pragma once

#include <string>

#include "canvas/surface.h"

/// Puts `surface` into `out` as a binary PPM image (P6, 255 levels): the header, then the red,
/// green and blue bytes of every pixel, rows top to bottom. `out` keeps its storage from one frame
/// to the next.
void EncodePpm(const Surface& surface, std::string& out);
