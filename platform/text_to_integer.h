#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Converts a text to a 32-bit signed integer. Accepted: leading blanks (the
// space character only), at most one sign, then decimal digits or one of the
// prefixes "$", "x", "X", "0x", "0X" followed by hexadecimal digits, and
// nothing after the last digit. A hexadecimal value of up to eight significant
// digits is taken as a 32-bit pattern. Anything else throws TConversionError.
std::int32_t TextToInt32(std::string_view text);

}  // namespace platform
