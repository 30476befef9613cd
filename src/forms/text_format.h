#pragma once

#include <string>

/// The value in the general format with up to 15 significant digits: fixed notation from 1E-5 up
/// to 15 digits before the point, scientific (1E20) beyond, trailing zeros removed, no point for
/// whole numbers, the user's locale's decimal separator and no digit grouping. UTF-8.
std::string FloatToStr(long double value);
