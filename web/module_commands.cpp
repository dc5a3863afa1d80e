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
#include "window/user_text.h"

namespace {

// The result text or the message of the last run, until the next.
std::u16string Outcome;

}  // namespace

extern "C" {

// Runs the Start command on the count's text of `length` code units with the
// given decimal separator (an ASCII character). Returns 1 when the result
// text, 0 when the error's message, is waiting in the outcome.
EMSCRIPTEN_KEEPALIVE int StartCommand(const char16_t* text, std::size_t length, char separator)
{
    try {
        Outcome = UserTextFromBytes(RunStartCommand(UserTextBytes(std::u16string_view(text, length)), separator));
        return 1;
    } catch (const std::exception& error) {
        Outcome = UserTextFromBytes(error.what());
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
