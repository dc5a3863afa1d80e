#pragma once

#include <string>
#include <string_view>

namespace platform {

// General format with 15 significant digits: the value is rounded to 18
// significant digits exactly (ties to even), then half up to 15; trailing
// zeros are dropped. Fixed notation for decimal exponents from -3 to 15 of
// the form 0.d1d2... x 10^E, scientific ("1,5E-5", "2E20") otherwise. Zero of
// either sign is "0"; no thousands separators. The separator is text of its
// own (UTF-8, as the result), so that it may be any one character.
std::string FloatToText(double value, std::string_view decimalSeparator);

}  // namespace platform
