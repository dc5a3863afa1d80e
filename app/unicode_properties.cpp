#include "app/unicode_properties.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

struct TCodeRange {
    char32_t First;
    char32_t Last;
};

constexpr TCodeRange BidiControls[] = {
    {0x061C, 0x061C},
    {0x200E, 0x200F},
    {0x202A, 0x202E},
    {0x2066, 0x2069},
};

constexpr TCodeRange SpaceSeparators[] = {
    {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A},
    {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

// Other_Default_Ignorable_Code_Point, general category Cf and
// Variation_Selector, less White_Space, U+FFF9 to U+FFFB, U+13430 to
// U+1343F and Prepended_Concatenation_Mark. Category Cf alone would not do:
// it also holds characters that draw, such as U+0600 to U+0605.
constexpr TCodeRange DefaultIgnorables[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

template <std::size_t Size>
bool InRanges(const TCodeRange (&ranges)[Size], char32_t code)
{
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [code](const TCodeRange& range) { return code >= range.First && code <= range.Last; });
}

}  // namespace

bool IsSpaceSeparator(char32_t code)
{
    return InRanges(SpaceSeparators, code);
}

bool IsBidiControl(char32_t code)
{
    return InRanges(BidiControls, code);
}

bool IsDefaultIgnorable(char32_t code)
{
    return InRanges(DefaultIgnorables, code);
}
