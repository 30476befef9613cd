#pragma once

#include <string>
#include <string_view>

/// The value in the general format with up to 15 significant digits: fixed notation from 1E-5 up
/// to 15 digits before the point, scientific (1E20) beyond, trailing zeros removed, no separator
/// for whole numbers, `decimalSeparator` and no digit grouping. UTF-8.
std::string FloatToStr(long double value, std::string_view decimalSeparator);
