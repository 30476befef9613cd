#include "tools/common/integer_argument.h"

#include <charconv>
#include <system_error>

IntegerArgument ParseIntegerArgument(std::string_view text, long long min, long long max) {
    long long value = 0;
    // from_chars takes an optional '-' and digits only: no '+', no space.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        return {IntegerArgument::Problem::NotANumber};
    }
    // A sign where no number may be negative is out of range, whatever follows it: "-0" too.
    if (ec == std::errc::result_out_of_range || value < min || value > max ||
        (min >= 0 && text.front() == '-')) {
        return {IntegerArgument::Problem::OutOfRange};
    }
    return {IntegerArgument::Problem::None, value};
}
