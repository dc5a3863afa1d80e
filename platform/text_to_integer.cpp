/*
 * Converts text to a 32-bit integer in one pass from left to right. Parse strips blanks, sign and
 * prefix and gives the remainder to ParseHexPattern or ParseDecimalMagnitude, which refuse any
 * character that is not a digit of their base, trailing ones included. A refusal travels up as an
 * empty optional, and TextToInt32 alone turns it into an exception.
 */
#include "platform/text_to_integer.h"

#include <optional>
#include <string>

#include "platform/errors.h"

namespace platform {

namespace {

constexpr std::uint64_t LargestMagnitude = std::uint64_t{1} << 31;  // of -2147483648
constexpr int MaxHexDigits = 8;

std::optional<std::uint32_t> HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint32_t>(c - 'A' + 10);
    return std::nullopt;
}

std::optional<std::uint32_t> ParseHexPattern(std::string_view digits)
{
    std::uint32_t pattern = 0;
    int significantDigits = 0;
    for (const char c : digits) {
        const auto value = HexDigitValue(c);
        if (!value)
            return std::nullopt;
        // Leading zeros are not counted, as the pattern is still 0. After the first other digit it
        // stays nonzero, and a ninth significant digit is refused before the shift could push bits
        // out.
        if (pattern != 0 || *value != 0) {
            if (++significantDigits > MaxHexDigits)
                return std::nullopt;
        }
        pattern = (pattern << 4) | *value;
    }
    return pattern;
}

// The magnitude, or nothing once it passes 2^31: no 32-bit value is larger.
std::optional<std::uint64_t> ParseDecimalMagnitude(std::string_view digits)
{
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after each digit, so the product above stays near 10 * 2^31 and a text of any
        // length cannot overflow 64 bits.
        if (magnitude > LargestMagnitude)
            return std::nullopt;
    }
    return magnitude;
}

std::optional<std::int32_t> Parse(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos)
        return std::nullopt;

    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }

    // After a lone sign pos equals the length, which substr allows; the rest is then empty.
    const std::string_view rest = text.substr(pos);
    std::size_t prefixLength = 0;
    // A plain leading 0 matches neither branch, so "007" stays decimal.
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        prefixLength = 1;
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        prefixLength = 2;
    }
    const std::string_view digits = rest.substr(prefixLength);
    // Both digit parsers return 0 for an empty text, so without this check "$" and "-" would be
    // read as 0.
    if (digits.empty())
        return std::nullopt;

    if (prefixLength > 0) {
        const auto pattern = ParseHexPattern(digits);
        if (!pattern)
            return std::nullopt;
        // Negating the pattern wraps, as a 32-bit register would.
        return static_cast<std::int32_t>(negative ? 0U - *pattern : *pattern);
    }

    const auto magnitude = ParseDecimalMagnitude(digits);
    // The limit is 2^31 with a minus sign and 2^31 - 1 without.
    if (!magnitude || *magnitude > LargestMagnitude - (negative ? 0 : 1))
        return std::nullopt;
    // The sign is applied in 64 bits because 2147483648 has no positive 32-bit form.
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

// The text for the message. A message travels as a C string, which would end
// at a NUL byte and lose the rest, so NUL is shown as the symbol for null.
std::string Quoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\0') {
            quoted += "\u2400";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

}  // namespace

std::int32_t TextToInt32(std::string_view text)
{
    // The condition tests whether there is a value, not the value itself, so a parsed 0 is
    // returned.
    if (const auto value = Parse(text))
        return *value;
    throw TConversionError(Quoted(text) + " ist kein gültiger Integerwert");
}

}  // namespace platform
