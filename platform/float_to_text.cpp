/*
 * Turns a double into display text by way of a decimal digit string and an exponent. FloatToText
 * answers NaN, infinities and zero itself, since ScientificDigits takes only finite, nonzero
 * magnitudes. RoundTo15Digits then yields a TDecimal, whose exponent picks fixed or scientific
 * notation, and the sign is put in front last.
 */
#include "platform/float_to_text.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/scientific_digits.h"

namespace platform {

namespace {

constexpr int ExactDigits = 18;
constexpr int ShownDigits = 15;
constexpr int LowestFixedExponent = -3;
constexpr int HighestFixedExponent = 15;

struct TDecimal {
    std::string Digits;  // d1 d2 ... dn, no trailing zeros
    int Exponent;        // the value is 0.d1d2...dn x 10^exponent
};

// |value| as 15 significant digits, by the two-stage rounding.
TDecimal RoundTo15Digits(double magnitude)
{
    char text[64];
    const std::string_view written = ScientificDigits(magnitude, ExactDigits, text);
    const std::size_t e = written.find('e');

    TDecimal decimal;
    decimal.Digits.assign(1, written[0]).append(written.substr(2, e - 2));
    // The written form has one digit before the point and TDecimal has none, hence the + 1:
    // 12345.678 is written with e+04 and gets Exponent 5.
    decimal.Exponent = std::atoi(std::string(written.substr(e + 1)).c_str()) + 1;

    // The sixteenth digit alone settles half up, and must be read before the resize drops it.
    const bool roundUp = decimal.Digits[ShownDigits] >= '5';
    decimal.Digits.resize(ShownDigits);
    if (roundUp) {
        int i = ShownDigits - 1;
        while (i >= 0 && decimal.Digits[static_cast<std::size_t>(i)] == '9') {
            decimal.Digits[static_cast<std::size_t>(i--)] = '0';
        }
        if (i < 0) {  // a carry out of the first digit: 1000..., one place up
            decimal.Digits[0] = '1';
            ++decimal.Exponent;
        } else {
            ++decimal.Digits[static_cast<std::size_t>(i)];
        }
    }
    // The first digit is never 0, so at least one digit stays.
    decimal.Digits.erase(decimal.Digits.find_last_not_of('0') + 1);
    return decimal;
}

std::string FixedNotation(const TDecimal& d, std::string_view separator)
{
    // 0.0001 has Digits "1" and Exponent -3, so three zeros follow the separator.
    if (d.Exponent <= 0) {
        std::string text = "0";
        text += separator;
        return text.append(static_cast<std::size_t>(-d.Exponent), '0').append(d.Digits);
    }
    const auto integerDigits = static_cast<std::size_t>(d.Exponent);
    // No fraction is left: 100 is "1" with Exponent 3 and gets two zeros.
    if (d.Digits.size() <= integerDigits) {
        return d.Digits + std::string(integerDigits - d.Digits.size(), '0');
    }
    std::string text = d.Digits.substr(0, integerDigits);
    text += separator;
    return text + d.Digits.substr(integerDigits);
}

std::string ScientificNotation(const TDecimal& d, std::string_view separator)
{
    std::string text(1, d.Digits[0]);
    if (d.Digits.size() > 1) {
        text += separator;
        text += d.Digits.substr(1);
    }
    return text + "E" + std::to_string(d.Exponent - 1);
}

}  // namespace

std::string FloatToText(double value, std::string_view decimalSeparator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // Rounding comes before the choice of notation because a carry can raise the exponent:
    // 0.00009999999999999999 becomes "1" with Exponent -3 and is shown fixed.
    const TDecimal decimal = RoundTo15Digits(std::fabs(value));
    const std::string sign = value < 0 ? "-" : "";
    if (decimal.Exponent >= LowestFixedExponent && decimal.Exponent <= HighestFixedExponent) {
        return sign + FixedNotation(decimal, decimalSeparator);
    }
    return sign + ScientificNotation(decimal, decimalSeparator);
}

}  // namespace platform
