/*
 * Passes the typed count through SimulationState to the simulation and formats the frequency read
 * back from there.
 */
#include "window/commands.h"

#include "platform/float_to_text.h"
#include "platform/random.h"
#include "platform/text_to_integer.h"
#include "simulation/simulation.h"

std::int32_t ParseTrialCount(std::string_view text)
{
    return platform::TextToInt32(text);
}

std::string FormatFrequency(double value, char decimalSeparator)
{
    return platform::FloatToText(value, decimalSeparator);
}

std::string RunStartCommand(std::string_view trialCountText, char decimalSeparator)
{
    platform::Randomize();
    SimulationState.HitCount = 0;
    // A throw while parsing skips the assignment, so TrialCount keeps its old value; HitCount is
    // already cleared.
    SimulationState.TrialCount = ParseTrialCount(trialCountText);
    RunSimulation();
    return FormatFrequency(SimulationState.RelativeFrequency, decimalSeparator);
}
