#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Reports a broken property with the input that broke it, then aborts so that
// libFuzzer keeps the input as a reproducer file.
[[noreturn]] inline void FailOn(std::string_view input, const std::string& what)
{
    std::string shown;
    for (const unsigned char c : input) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        }
    }
    std::fprintf(stderr, "\nproperty broken for input \"%s\": %s\n", shown.c_str(), what.c_str());
    std::abort();
}
