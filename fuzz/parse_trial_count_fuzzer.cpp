// Differential fuzzing of ParseTrialCount against the reference syntax.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_failure.h"
#include "fuzz/trial_count_reference.h"
#include "platform/errors.h"
#include "testing/rejection_message.h"
#include "window/commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The reference runs outside the try block and reports a rejection as an empty optional, so
    // the handler below only sees exceptions that come from ParseTrialCount.
    const auto expected = ReferenceTrialCount(text);

    try {
        const std::int32_t value = ParseTrialCount(text);
        if (!expected)
            FailOn(text, "accepted as " + std::to_string(value) + ", the reference rejects it");
        if (value != *expected) {
            FailOn(text, "gives " + std::to_string(value) + ", the reference " + std::to_string(*expected));
        }
    } catch (const platform::TConversionError& error) {
        // An exception of another type is not caught here and ends the run as a crash of its own.
        if (expected)
            FailOn(text, "rejected, the reference gives " + std::to_string(*expected));
        // Reached only when both sides reject, so the wording is compared for agreed rejections
        // alone.
        if (error.what() != ExpectedRejection(text))
            FailOn(text, std::string("wrong message: ") + error.what());
    }
    return 0;
}
