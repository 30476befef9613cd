#pragma once

#include <string>

#include "canvas/surface.h"

/// The surface as the bytes of a PNG file; empty if it could not be encoded (the reason then goes
/// to `error`).
std::string EncodePng(const Surface& surface, std::string& error);
