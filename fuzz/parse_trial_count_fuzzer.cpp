// Differential fuzzing of ParseTrialCount against the reference syntax.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_failure.h"
#include "fuzz/trial_count_reference.h"
#include "platform/errors.h"
#include "window/commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto expected = ReferenceTrialCount(text);

    try {
        const std::int32_t value = ParseTrialCount(text);
        if (!expected)
            FailOn(text, "accepted as " + std::to_string(value) + ", the reference rejects it");
        if (value != *expected) {
            FailOn(text, "gives " + std::to_string(value) + ", the reference " + std::to_string(*expected));
        }
    } catch (const platform::TConversionError& error) {
        if (expected)
            FailOn(text, "rejected, the reference gives " + std::to_string(*expected));
        // The message travels as a C string, so a NUL in it shows as the symbol for null.
        std::string shown;
        for (const char c : text)
            shown += c == '\0' ? std::string("\u2400") : std::string(1, c);
        const std::string message = "'" + shown + "' ist kein gültiger Integerwert";
        if (error.what() != message)
            FailOn(text, std::string("wrong message: ") + error.what());
    }
    return 0;
}
