#include "form_core/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
#include <cstdio>
#endif

namespace {

constexpr int kPrecision = 15;

// The value rounded to 15 significant digits, as "-d.dddddddddddddde+XX" with a point, whatever
// the C library's locale: under a desktop's locale printf writes its decimal point instead, of
// one byte or several.
std::string Scientific(long double value) {
    char text[64];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto written = std::to_chars(text, text + sizeof text, value,
                                       std::chars_format::scientific, kPrecision - 1);
    return std::string(text, written.ptr);
#else
    // The page's C++ library has no floating-point to_chars; its C library (musl) writes a
    // point in every locale.
    const int length = std::snprintf(text, sizeof text, "%.*Le", kPrecision - 1, value);
    return std::string(text, static_cast<std::size_t>(length));
#endif
}

}  // namespace

std::string FloatToStr(long double value, std::string_view decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    const std::string text = Scientific(value);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const int exponent = std::atoi(text.c_str() + e + 1);

    std::string sign;
    if (mantissa.front() == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    std::string digits = mantissa.substr(0, 1) + mantissa.substr(2);
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty()) return "0";

    const std::string point(decimalSeparator);
    if (exponent < -5 || exponent >= kPrecision) {
        std::string result = sign + digits.substr(0, 1);
        if (digits.size() > 1) result += point + digits.substr(1);
        return result + "E" + std::to_string(exponent);
    }
    if (exponent < 0) return sign + "0" + point + std::string(-exponent - 1, '0') + digits;
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + point + digits.substr(whole);
}
