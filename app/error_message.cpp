#include "app/error_message.h"

#include <string_view>

namespace {

constexpr std::string_view Ellipsis = "\u2026";

bool StartsCodePoint(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The message itself, or its start and end around the ellipsis when it has
// more code points than the budget.
std::string Shortened(const std::string& message)
{
    constexpr std::size_t kept = ErrorBoxTextBudget - 1;  // one for the ellipsis
    constexpr std::size_t head = kept / 2 + kept % 2;
    constexpr std::size_t tail = kept / 2;

    std::size_t codePoints = 0;
    std::size_t headEnd = message.size();
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (!StartsCodePoint(message[i]))
            continue;
        if (codePoints == head)
            headEnd = i;
        ++codePoints;
    }
    if (codePoints <= ErrorBoxTextBudget)
        return message;

    std::size_t tailStart = message.size();
    for (std::size_t seen = 0; seen < tail;) {
        --tailStart;
        seen += StartsCodePoint(message[tailStart]);
    }
    return message.substr(0, headEnd) + std::string(Ellipsis) + message.substr(tailStart);
}

}  // namespace

std::string ErrorBoxText(std::string message)
{
    message = Shortened(message);
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}
