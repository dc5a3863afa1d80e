// Property fuzzing of FormatFrequency. The first eight bytes are the bit
// pattern of the value, the ninth picks the decimal separator: that ASCII
// character, or above 0x7F the Arabic one (U+066B, two bytes of UTF-8).

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_failure.h"
#include "window/commands.h"

namespace {

// A decimal 0.digits x 10^exponent with neither leading nor trailing zeros.
struct TDecimal {
    std::string Digits;
    int Exponent = 0;
    bool operator==(const TDecimal&) const = default;
};

// The digits of printf's "%.Ne" form "d.ddd...e[+-]XX", trailing zeros kept.
TDecimal FromScientific(const char* text)
{
    const char* e = std::strchr(text, 'e');
    return {std::string(1, text[0]) + std::string(text + 2, e), std::atoi(e + 1) + 1};
}

void DropTrailingZeros(TDecimal& decimal)
{
    decimal.Digits.erase(decimal.Digits.find_last_not_of('0') + 1);
}

// What 15 significant digits of |value| must be: the exact 18-digit rounding
// (ties to even), taken from the C library, then half up to 15.
TDecimal Expected15Digits(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17e", std::fabs(value));
    TDecimal decimal = FromScientific(text);

    const bool up = decimal.Digits[15] >= '5';
    decimal.Digits.resize(15);
    for (int i = 14; up && i >= 0; --i) {
        auto& digit = decimal.Digits[static_cast<std::size_t>(i)];
        if (digit != '9') {
            ++digit;
            break;
        }
        digit = '0';
        if (i == 0) {
            decimal.Digits = "1";
            ++decimal.Exponent;
        }
    }
    DropTrailingZeros(decimal);
    return decimal;
}

// The number that a shown text stands for; false if the text is not of the
// form [-]digits[separator digits][E[-]digits].
bool ReadShown(std::string_view text, std::string_view separator, TDecimal& shown)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    int exponent = 0;
    if (const auto e = text.find('E'); e != std::string_view::npos) {
        const std::string_view power = text.substr(e + 1);
        if (power.empty() || power == "-" || power.find_first_not_of("-0123456789") != std::string_view::npos ||
            power.find('-', 1) != std::string_view::npos) {
            return false;
        }
        exponent = std::atoi(std::string(power).c_str());
        text = text.substr(0, e);
    }
    const auto point = text.find(separator);
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + separator.size());
    if (whole.empty() || (point != std::string_view::npos && fraction.empty()))
        return false;
    const std::string digits = std::string(whole) + std::string(fraction);
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return false;

    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return false;
    shown.Digits = digits.substr(first);
    DropTrailingZeros(shown);
    shown.Exponent = static_cast<int>(whole.size()) - static_cast<int>(first) + exponent;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9)
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return 0;
    // Any character that cannot be taken for part of a number.
    const std::string separator = data[8] < 0x80 ? std::string(1, static_cast<char>(data[8])) : "\u066B";
    if (separator.size() == 1 && std::strchr("0123456789E-", separator[0]) != nullptr)
        return 0;

    char input[80];
    std::snprintf(input, sizeof input, "%a with separator 0x%02x", value, static_cast<unsigned char>(data[8]));
    const std::string text = FormatFrequency(value, separator);
    auto fail = [&](const std::string& what) { FailOn(input, "\"" + text + "\": " + what); };

    if (text == "-0")
        fail("negative zero");
    if (value == 0) {
        if (text != "0")
            fail("zero must show as 0");
        return 0;
    }
    if (text.starts_with('-') != (value < 0))
        fail("wrong sign");
    const auto point = text.find(separator);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == point) {
            i += separator.size() - 1;
        } else if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != 'E') {
            fail("a character other than digits, sign, E and the separator");
        }
    }
    if (point != std::string::npos && text.find(separator, point + 1) != std::string::npos) {
        fail("more than one separator");
    }

    TDecimal shown;
    if (!ReadShown(text, separator, shown))
        fail("not a number");
    if (shown.Digits.size() > 15)
        fail("more than 15 significant digits");
    const TDecimal expected = Expected15Digits(value);
    if (shown != expected)
        fail("stands for 0." + shown.Digits + "E" + std::to_string(shown.Exponent) + ", 15 digits of the value are 0." +
             expected.Digits + "E" + std::to_string(expected.Exponent));
    const bool fixed = expected.Exponent >= -3 && expected.Exponent <= 15;
    if (fixed == (text.find('E') != std::string::npos))
        fail("fixed and scientific notation mixed up");
    const std::string mantissa = text.substr(0, text.find('E'));
    if (mantissa.find(separator) != std::string::npos && mantissa.back() == '0')
        fail("trailing zero after the separator");

    // Back to a double, the separator restored: the same 15 digits again.
    // Below the normal range a double holds fewer than 15 digits, and near the
    // largest double the rounded text lies beyond it.
    std::string restored = text;
    if (point != std::string::npos)
        restored.replace(point, separator.size(), ".");
    char* end = nullptr;
    const double back = std::strtod(restored.c_str(), &end);
    if (end != restored.c_str() + restored.size())
        fail("does not parse back");
    if (std::fabs(value) >= DBL_MIN && std::isfinite(back)) {
        char again[32];
        std::snprintf(again, sizeof again, "%.14e", std::fabs(back));
        TDecimal reread = FromScientific(again);
        DropTrailingZeros(reread);
        if (reread != shown)
            fail("parses back to " + std::string(again));
    }
    return 0;
}
