#include <cstddef>
#include <cstdio>

#include "platform/scientific_digits.h"

namespace platform {

// For WebAssembly: musl's printf is exact too and writes the same form, and
// its code is in every module already, while libc++'s to_chars with a
// precision carries some 107 KB of tables into each module (emscripten
// 3.1.69), more than the rest of it; emscripten 3.1.6's libc++ has no
// floating-point to_chars at all.
std::string_view ScientificDigits(double magnitude, int digits, std::span<char, 64> text)
{
    const int length = std::snprintf(text.data(), text.size(), "%.*e", digits - 1, magnitude);
    return {text.data(), static_cast<std::size_t>(length)};
}

}  // namespace platform
