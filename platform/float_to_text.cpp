#include "platform/float_to_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

constexpr int exactDigits = 18;
constexpr int shownDigits = 15;
constexpr int lowestFixedExponent = -3;
constexpr int highestFixedExponent = 15;

struct TDecimal {
    std::string digits;  // d1 d2 ... dn, no trailing zeros
    int exponent;        // the value is 0.d1d2...dn x 10^exponent
};

// |value| as 15 significant digits, by the two-stage rounding.
TDecimal RoundTo15Digits(double magnitude)
{
    // to_chars with a precision is exact: the true binary value rounded to
    // nearest, ties to even. Its form is "d.ddddddddddddddddde-XX".
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, exactDigits - 1);
    const std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
    const std::size_t e = written.find('e');

    TDecimal decimal;
    decimal.digits.assign(1, written[0]).append(written.substr(2, e - 2));
    decimal.exponent = std::atoi(std::string(written.substr(e + 1)).c_str()) + 1;

    const bool roundUp = decimal.digits[shownDigits] >= '5';
    decimal.digits.resize(shownDigits);
    if (roundUp) {
        int i = shownDigits - 1;
        while (i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9') {
            decimal.digits[static_cast<std::size_t>(i--)] = '0';
        }
        if (i < 0) {  // a carry out of the first digit: 1000..., one place up
            decimal.digits[0] = '1';
            ++decimal.exponent;
        } else {
            ++decimal.digits[static_cast<std::size_t>(i)];
        }
    }
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    return decimal;
}

std::string FixedNotation(const TDecimal& d, char separator)
{
    if (d.exponent <= 0) {
        std::string text{'0', separator};
        return text.append(static_cast<std::size_t>(-d.exponent), '0').append(d.digits);
    }
    const auto integerDigits = static_cast<std::size_t>(d.exponent);
    if (d.digits.size() <= integerDigits) {
        return d.digits + std::string(integerDigits - d.digits.size(), '0');
    }
    return d.digits.substr(0, integerDigits) + separator + d.digits.substr(integerDigits);
}

std::string ScientificNotation(const TDecimal& d, char separator)
{
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) {
        text += separator;
        text += d.digits.substr(1);
    }
    return text + "E" + std::to_string(d.exponent - 1);
}

}  // namespace

std::string FloatToText(double value, char decimalSeparator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    const TDecimal decimal = RoundTo15Digits(std::fabs(value));
    const std::string sign = value < 0 ? "-" : "";
    if (decimal.exponent >= lowestFixedExponent && decimal.exponent <= highestFixedExponent) {
        return sign + FixedNotation(decimal, decimalSeparator);
    }
    return sign + ScientificNotation(decimal, decimalSeparator);
}

}  // namespace platform
