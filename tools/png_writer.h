#pragma once

#include <string>

#include "canvas/surface.h"

/// Writes `surface` as a PNG at `path` through a temporary file that is renamed into place, so
/// no partial file is ever left behind. Returns an empty string, or the reason it failed.
std::string WritePng(const Surface& surface, const std::string& path);
