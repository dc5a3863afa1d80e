#pragma once

#include <span>
#include <string_view>

namespace platform {

// |magnitude| (finite, not zero) with `digits` significant digits in the
// form "d.ddd...e-XX", exact: the true binary value rounded to nearest, ties
// to even. Written into `text`, which the result views.
std::string_view ScientificDigits(double magnitude, int digits, std::span<char, 64> text);

}  // namespace platform
