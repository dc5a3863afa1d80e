#pragma once

#include <string>

// The text of an error box: the error's message, with a full stop appended
// when its last character's code is greater than that of "." (so a message
// ending in a letter or digit gets one). Works on UTF-8: every byte of a
// non-ASCII character is above ".".
std::string ErrorBoxText(std::string message);
