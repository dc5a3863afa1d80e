#include <charconv>
#include <cstddef>

#include "platform/scientific_digits.h"

namespace platform {

// The C++ library's own conversion, exact by the standard.
std::string_view ScientificDigits(double magnitude, int digits, std::span<char, 64> text)
{
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::scientific, digits - 1);
    return {text.data(), static_cast<std::size_t>(result.ptr - text.data())};
}

}  // namespace platform
