#pragma once

#include <cstdint>
#include <string>

/// The interval label's text: `milliseconds` / 1000 in seconds, as the desktop's FloatToStr
/// writes it (no trailing zeros, no separator for whole seconds), with `decimalSeparator`.
std::string IntervalText(std::uint32_t milliseconds, const std::string& decimalSeparator);
