#include "form_core/text_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kPrecision = 15;

}  // namespace

std::string FloatToStr(long double value, std::string_view decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    // "-d.dddddddddddddde+XX": the value rounded to 15 significant digits.
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", kPrecision - 1, value);
    std::string mantissa(text, std::strchr(text, 'e'));
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);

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
