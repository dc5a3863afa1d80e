#pragma once

#include <cstddef>
#include <string>

// A message longer than this many code points shows by its start and its end,
// so that a pasted paragraph cannot make the box larger than the screen.
inline constexpr std::size_t ErrorBoxTextBudget = 256;

// The text of an error box. A message of more than ErrorBoxTextBudget code
// points keeps its first and last code points around "…", ErrorBoxTextBudget
// in all; a rejected text, which the message quotes, thus shows by its start
// and end. Then a full stop is appended when the last character's code is
// greater than that of "." (so a message ending in a letter or digit gets
// one). Works on UTF-8 and never cuts inside a character's bytes; every byte
// of a non-ASCII character is above ".".
std::string ErrorBoxText(std::string message);
