// The Start command as the page calls it: plain C functions on UTF-16 text in
// the module's memory, with no generated bindings (their glue would need
// `new Function`, which the page's Content-Security-Policy forbids). The
// text goes in as the code units the edit holds, so that a lone surrogate
// reaches the message as the user typed it.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>

#include "simulation/lane_kernels.h"
#include "window/commands.h"

namespace {

// The result text or the message of the last run, until the next.
std::u16string Outcome;

bool IsHighSurrogate(char32_t code)
{
    return code >= 0xD800 && code <= 0xDBFF;
}

bool IsLowSurrogate(char32_t code)
{
    return code >= 0xDC00 && code <= 0xDFFF;
}

// The text as the core takes it, as the desktop hands it over: UTF-8, with a
// surrogate without its partner as the three bytes its code would take.
std::string CoreBytes(std::u16string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (IsHighSurrogate(code) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            bytes += static_cast<char>(0xC0 | (code >> 6));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += static_cast<char>(0xE0 | (code >> 12));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (code >> 18));
            bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

// The core's text back as UTF-16, a lone surrogate's three bytes as that
// surrogate again; a byte that starts no sequence reads as U+FFFD.
std::u16string TextOf(std::string_view bytes)
{
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        bool whole = length != 0 && i + length <= bytes.size();
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            whole = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!whole) {
            text += u'\uFFFD';
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(code);
        }
        i += length;
    }
    return text;
}

}  // namespace

extern "C" {

// Runs the Start command on the count's text of `length` code units with the
// given decimal separator (an ASCII character). Returns 1 when the result
// text, 0 when the error's message, is waiting in the outcome.
EMSCRIPTEN_KEEPALIVE int StartCommand(const char16_t* text, std::size_t length, char separator)
{
    try {
        Outcome = TextOf(RunStartCommand(CoreBytes(std::u16string_view(text, length)), separator));
        return 1;
    } catch (const std::exception& error) {
        Outcome = TextOf(error.what());
        return 0;
    }
}

EMSCRIPTEN_KEEPALIVE const char16_t* StartOutcomeText()
{
    return Outcome.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t StartOutcomeLength()
{
    return Outcome.size();
}

// The name of the kernel that plays the runs, NUL-terminated ASCII.
EMSCRIPTEN_KEEPALIVE const char* KernelName()
{
    return FastestLaneKernel().Name;
}
}
