#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A text that the integer conversion rejects. The message names the text as read.
class TConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A floating-point operation without a defined result, such as 0 / 0.
class TInvalidOperationError : public std::runtime_error {
public:
    TInvalidOperationError() : std::runtime_error("Ungültige Gleitkommaoperation") {}
};

}  // namespace platform
