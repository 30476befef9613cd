#pragma once

#include <string>
#include <string_view>

/// The core's UTF-8 as the UTF-16 that the W functions take, and back.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);
