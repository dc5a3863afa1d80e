#pragma once

#include <string>
#include <string_view>

// The message with which a trial count is rejected, written apart from the
// conversion so that the tests and the fuzzer hold it to the text. A message
// travels as a C string, which would end at a NUL, so NUL shows as the symbol
// for null.
inline std::string ExpectedRejection(std::string_view text)
{
    std::string shown;
    for (const char c : text)
        shown += c == '\0' ? std::string("\u2400") : std::string(1, c);
    return "'" + shown + "' ist kein gültiger Integerwert";
}
