#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What a call of the module's C functions gives back, kept until the next
// call: two numbers, a text and a list of offsets into it, laid out for the
// page's script to read as 32-bit words (web/page/core.js).
struct TTextResult {
    std::size_t Start;
    std::size_t End;
    const char16_t* Text;
    std::size_t TextSize;
    const std::size_t* Offsets;
    std::size_t OffsetCount;
};

// Keeps `text` and `offsets` in the one result, which it points to.
const TTextResult* Answer(std::size_t start, std::size_t end, std::u16string text, std::vector<std::size_t> offsets);
