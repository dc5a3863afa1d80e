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

#include "web/module_result.h"
#include "window/commands.h"
#include "window/user_text.h"

extern "C" {

// Runs the Start command on the count's text of `length` code units with the
// decimal separator the core takes from the browser language's separator, of
// `separatorLength` units (none where the browser could not give one). The
// result's Text is the result text where its Start is 1, the error's message
// where it is 0.
EMSCRIPTEN_KEEPALIVE const TTextResult* StartCommand(const char16_t* text, std::size_t length,
                                                     const char16_t* separator, std::size_t separatorLength)
{
    try {
        const std::string shown = DecimalSeparatorFrom(std::u16string_view(separator, separatorLength));
        return Answer(1, 0, UserTextFromBytes(RunStartCommand(UserTextBytes(std::u16string_view(text, length)), shown)),
                      {});
    } catch (const std::exception& error) {
        return Answer(0, 0, UserTextFromBytes(error.what()), {});
    }
}
}
