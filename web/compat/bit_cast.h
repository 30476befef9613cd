#pragma once

// Debian's emscripten (3.1.6) ships a libc++ without std::bit_cast, which the model uses to read
// and write a double's bits. Its compiler has the builtin that library versions since wrap, so
// the page's build supplies the same function where the library lacks it.
#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
