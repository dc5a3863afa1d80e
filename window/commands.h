#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Start command without its window: the trial-count text goes in, the
// result text comes out. Errors propagate as exceptions derived from
// std::exception; their what() is the message the user is shown.

// The trial count typed by the user; throws platform::TConversionError.
std::int32_t ParseTrialCount(std::string_view text);

// The relative frequency as shown, with 15 significant digits.
std::string FormatFrequency(double value, char decimalSeparator);

// Reseeds the generator, runs the simulation for the typed count and returns
// the relative frequency as text. On an error SimulationState.HitCount is 0
// and everything else the user sees is as it was.
std::string RunStartCommand(std::string_view trialCountText, char decimalSeparator);
