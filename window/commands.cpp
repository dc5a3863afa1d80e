/*
 * Turns a typed count into the result shown. RunStartCommand() parses it, runs the simulation on
 * the shared SimulationState and formats the frequency left there; the other functions keep no
 * state.
 */
#include "window/commands.h"

#include "platform/float_to_text.h"
#include "platform/random.h"
#include "platform/text_to_integer.h"
#include "simulation/simulation.h"
#include "window/user_text.h"

std::int32_t ParseTrialCount(std::string_view text)
{
    return platform::TextToInt32(text);
}

std::string FormatFrequency(double value, std::string_view decimalSeparator)
{
    return platform::FloatToText(value, decimalSeparator);
}

std::string DecimalSeparatorFrom(std::u16string_view localeSeparator)
{
    const auto isHigh = [](char16_t c) { return c >= 0xD800 && c < 0xDC00; };
    const auto isLow = [](char16_t c) { return c >= 0xDC00 && c < 0xE000; };
    // A control shows nothing, or breaks the line, between the digits; half
    // a surrogate pair is no character at all.
    const auto isShown = [&](char16_t c) { return c >= 0x20 && (c < 0x7F || c > 0x9F) && !isHigh(c) && !isLow(c); };
    const bool single = localeSeparator.size() == 1 && isShown(localeSeparator[0]);
    // A character above U+FFFF comes as two units, high then low, and counts as one; two commas do
    // not.
    const bool pair = localeSeparator.size() == 2 && isHigh(localeSeparator[0]) && isLow(localeSeparator[1]);
    return single || pair ? UserTextBytes(localeSeparator) : ".";
}

std::string RunStartCommand(std::string_view trialCountText, std::string_view decimalSeparator)
{
    platform::Randomize();
    // Cleared before parsing, which may throw: a bad count then leaves 0 hits and the old
    // TrialCount.
    SimulationState.HitCount = 0;
    SimulationState.TrialCount = ParseTrialCount(trialCountText);
    RunSimulation();
    return FormatFrequency(SimulationState.RelativeFrequency, decimalSeparator);
}
