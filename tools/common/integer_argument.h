#pragma once

#include <string_view>

/// A command-line number read by ParseIntegerArgument.
struct IntegerArgument {
    enum class Problem {
        None,
        NotANumber,  ///< not an optional '-' and decimal digits, nothing else
        OutOfRange,  ///< a number, outside the range asked for
    };
    Problem problem = Problem::None;
    long long value = 0;  ///< when problem is None

    explicit operator bool() const { return problem == Problem::None; }
};

/// `text` as a whole decimal number from `min` to `max`: an optional '-' then digits, with no
/// sign '+', space or anything else around them; a '-' is out of range where `min` is not
/// negative, even before 0.
IntegerArgument ParseIntegerArgument(std::string_view text, long long min, long long max);
