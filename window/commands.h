#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Start command without its window: the trial-count text goes in, the
// result text comes out. Errors propagate as exceptions derived from
// std::exception; their what() is the message the user is shown.

// The trial count typed by the user; throws platform::TConversionError.
std::int32_t ParseTrialCount(std::string_view text);

// The relative frequency as shown, with 15 significant digits and the given
// decimal separator (UTF-8).
std::string FormatFrequency(double value, std::string_view decimalSeparator);

// The decimal separator of shown results, from the one the user's locale
// gives (UTF-16, as the system or the browser hands it; empty where it could
// not be read): that one where it is a single character other than a control
// (a comma, a full stop, the Arabic U+066B), otherwise a full stop. UTF-8,
// as the result text.
std::string DecimalSeparatorFrom(std::u16string_view localeSeparator);

// Reseeds the generator, runs the simulation for the typed count and returns
// the relative frequency as text. On an error SimulationState.HitCount is 0
// and everything else the user sees is as it was.
std::string RunStartCommand(std::string_view trialCountText, std::string_view decimalSeparator);
