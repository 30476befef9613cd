#include "interval_text.h"

// Any 32-bit count of milliseconds has at most ten significant digits in seconds, well inside
// the fifteen that FloatToStr keeps, so its text is the exact decimal quotient: integer
// arithmetic gives it without the extended precision that the page lacks.
std::string IntervalText(std::uint32_t milliseconds, const std::string& decimalSeparator) {
    std::string text = std::to_string(milliseconds / 1000);
    std::uint32_t fraction = milliseconds % 1000;
    if (fraction == 0) return text;
    std::size_t digits = 3;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    const std::string written = std::to_string(fraction);
    return text + decimalSeparator + std::string(digits - written.size(), '0') + written;
}
