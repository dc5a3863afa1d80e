#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

// The accepted syntax of a trial count, written apart from the product's
// parser so that the fuzzer can compare the two: blanks, one optional sign,
// then decimal digits or a hexadecimal prefix with hexadecimal digits, and
// nothing else.
inline std::optional<std::int32_t> ReferenceTrialCount(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    int base = 10;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            base = 16;
            text.remove_prefix(prefix.size());
            break;
        }
    }
    if (text.empty())
        return std::nullopt;

    // from_chars takes no sign and no prefix of its own, and must use up every character.
    std::uint64_t magnitude = 0;
    const auto significant = text.find_first_not_of('0');
    if (significant != std::string_view::npos) {
        const std::string_view digits = text.substr(significant);
        if (digits.size() > (base == 16 ? 8U : 10U))
            return std::nullopt;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
        if (error != std::errc{} || end != digits.data() + digits.size())
            return std::nullopt;
    }

    if (base == 16) {
        const auto pattern = static_cast<std::uint32_t>(magnitude);
        return static_cast<std::int32_t>(negative ? ~pattern + 1 : pattern);
    }
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}
