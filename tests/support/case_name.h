#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

/// A phrase as a test case name, which may hold only letters, digits and underscores:
/// "red sits in the low byte" becomes "RedSitsInTheLowByte", "-30" becomes "minus30".
inline std::string CaseName(std::string_view phrase) {
    std::string name;
    bool wordStart = true;
    for (const char c : phrase) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\'') continue;  // "the belt's" reads as one word
        if (std::isalnum(byte)) {
            name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
            wordStart = false;
        } else {
            if (c == '-') name += "minus";
            wordStart = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

/// Names each case of a parameterized suite after its `name` field.
struct NameField {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.name);
    }
};
