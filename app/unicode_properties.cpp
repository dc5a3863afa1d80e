/*
 * Answers questions about single code points from constant tables of ranges fixed at compile time,
 * so no call depends on the toolkit, the locale or an earlier call. The yes-or-no properties share
 * one linear search, InRanges, and differ only in the table they hand it. JoiningScript has its
 * own search, since it must return the script stored with the range and relies on its table being
 * in ascending order. A code point found in no range gives false or None, which also covers
 * surrogates and values beyond U+10FFFF.
 */
#include "app/unicode_properties.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

// Both ends belong to the range, so a single character has First equal to Last.
struct TCodeRange {
    char32_t First;
    char32_t Last;
};

// Each of these also lies in DefaultIgnorables, so a caller that treats the two groups differently
// must ask IsBidiControl first.
constexpr TCodeRange BidiControls[] = {
    {0x061C, 0x061C},
    {0x200E, 0x200F},
    {0x202A, 0x202E},
    {0x2066, 0x2069},
};

// Tab and line breaks are controls and are absent here. The range from U+2000 stops at U+200A
// because U+200B, the zero-width space, has no width and stands in DefaultIgnorables instead.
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

// Two gaps matter: U+1F1E6 to U+1F1FF, the regional indicators that pair up as flags, and U+1F3FB
// to U+1F3FF, the skin-tone modifiers. Neither has this property, so the neighbouring ranges must
// not be merged across them.
constexpr TCodeRange ExtendedPictographics[] = {
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049},   {0x2122, 0x2122},
    {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA},   {0x231A, 0x231B},   {0x2328, 0x2328},
    {0x2388, 0x2388},   {0x23CF, 0x23CF},   {0x23E9, 0x23F3},   {0x23F8, 0x23FA},   {0x24C2, 0x24C2},
    {0x25AA, 0x25AB},   {0x25B6, 0x25B6},   {0x25C0, 0x25C0},   {0x25FB, 0x25FE},   {0x2600, 0x2605},
    {0x2607, 0x2612},   {0x2614, 0x2685},   {0x2690, 0x2705},   {0x2708, 0x2712},   {0x2714, 0x2714},
    {0x2716, 0x2716},   {0x271D, 0x271D},   {0x2721, 0x2721},   {0x2728, 0x2728},   {0x2733, 0x2734},
    {0x2744, 0x2744},   {0x2747, 0x2747},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2763, 0x2767},   {0x2795, 0x2797},   {0x27A1, 0x27A1},   {0x27B0, 0x27B0},
    {0x27BF, 0x27BF},   {0x2934, 0x2935},   {0x2B05, 0x2B07},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},
    {0x2B55, 0x2B55},   {0x3030, 0x3030},   {0x303D, 0x303D},   {0x3297, 0x3297},   {0x3299, 0x3299},
    {0x1F000, 0x1F0FF}, {0x1F10D, 0x1F10F}, {0x1F12F, 0x1F12F}, {0x1F16C, 0x1F171}, {0x1F17E, 0x1F17F},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1AD, 0x1F1E5}, {0x1F201, 0x1F20F}, {0x1F21A, 0x1F21A},
    {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A}, {0x1F23C, 0x1F23F}, {0x1F249, 0x1F3FA}, {0x1F400, 0x1F53D},
    {0x1F546, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F774, 0x1F77F}, {0x1F7D5, 0x1F7FF}, {0x1F80C, 0x1F80F},
    {0x1F848, 0x1F84F}, {0x1F85A, 0x1F85F}, {0x1F888, 0x1F88F}, {0x1F8AE, 0x1F8FF}, {0x1F90C, 0x1F93A},
    {0x1F93C, 0x1F945}, {0x1F947, 0x1FAFF}, {0x1FC00, 0x1FFFD},
};

// Like TCodeRange with both ends included, but all letters of a range share one script.
struct TJoiningLetters {
    char32_t First;
    char32_t Last;
    TJoiningScript Script;
};

// Must stay ascending and free of overlaps, as JoiningScript stops at the first range that ends at
// or after the code. Gaps are characters that are not joining letters, such as U+0621 and U+0640.
// Ranges that touch stay apart where the script changes, as at U+074F and U+0750.
constexpr TJoiningLetters JoiningLetters[] = {
    {0x0620, 0x0620, TJoiningScript::Arabic},
    {0x0622, 0x063F, TJoiningScript::Arabic},
    {0x0641, 0x064A, TJoiningScript::Arabic},
    {0x066E, 0x066F, TJoiningScript::Arabic},
    {0x0671, 0x0673, TJoiningScript::Arabic},
    {0x0675, 0x06D3, TJoiningScript::Arabic},
    {0x06D5, 0x06D5, TJoiningScript::Arabic},
    {0x06EE, 0x06EF, TJoiningScript::Arabic},
    {0x06FA, 0x06FC, TJoiningScript::Arabic},
    {0x06FF, 0x06FF, TJoiningScript::Arabic},
    {0x0710, 0x0710, TJoiningScript::Syriac},
    {0x0712, 0x072F, TJoiningScript::Syriac},
    {0x074D, 0x074F, TJoiningScript::Syriac},
    {0x0750, 0x077F, TJoiningScript::Arabic},
    {0x07CA, 0x07EA, TJoiningScript::Nko},
    {0x0840, 0x0858, TJoiningScript::Mandaic},
    {0x0860, 0x0860, TJoiningScript::Syriac},
    {0x0862, 0x0865, TJoiningScript::Syriac},
    {0x0867, 0x086A, TJoiningScript::Syriac},
    {0x0870, 0x0882, TJoiningScript::Arabic},
    {0x0886, 0x0886, TJoiningScript::Arabic},
    {0x0889, 0x088E, TJoiningScript::Arabic},
    {0x08A0, 0x08AC, TJoiningScript::Arabic},
    {0x08AE, 0x08C8, TJoiningScript::Arabic},
    {0x1820, 0x1878, TJoiningScript::Mongolian},
    {0x1887, 0x18A8, TJoiningScript::Mongolian},
    {0x18AA, 0x18AA, TJoiningScript::Mongolian},
    {0xA840, 0xA872, TJoiningScript::PhagsPa},
    {0x10AC0, 0x10AC5, TJoiningScript::Manichaean},
    {0x10AC7, 0x10AC7, TJoiningScript::Manichaean},
    {0x10AC9, 0x10ACA, TJoiningScript::Manichaean},
    {0x10ACD, 0x10AE1, TJoiningScript::Manichaean},
    {0x10AE4, 0x10AE4, TJoiningScript::Manichaean},
    {0x10B80, 0x10B91, TJoiningScript::PsalterPahlavi},
    {0x10D00, 0x10D23, TJoiningScript::HanifiRohingya},
    {0x10F30, 0x10F44, TJoiningScript::Sogdian},
    {0x10F70, 0x10F81, TJoiningScript::OldUyghur},
    {0x10FB0, 0x10FB0, TJoiningScript::Chorasmian},
    {0x10FB2, 0x10FB6, TJoiningScript::Chorasmian},
    {0x10FB8, 0x10FBF, TJoiningScript::Chorasmian},
    {0x10FC1, 0x10FC4, TJoiningScript::Chorasmian},
    {0x1E900, 0x1E943, TJoiningScript::Adlam},
};

// Size is deduced from the array, so a table can grow without a count to update.
template <std::size_t Size>
bool InRanges(const TCodeRange (&ranges)[Size], char32_t code)
{
    // Tests range after range, so these tables need no particular order.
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

bool IsExtendedPictographic(char32_t code)
{
    return InRanges(ExtendedPictographics, code);
}

// U+0628 stops at the range 0x0622 to 0x063F and gives Arabic. U+0640 passes that one, stops at
// 0x0641 to 0x064A, lies below its First and gives None.
TJoiningScript JoiningScript(char32_t code)
{
    const auto* letters = std::find_if(std::begin(JoiningLetters), std::end(JoiningLetters),
                                       [code](const TJoiningLetters& range) { return code <= range.Last; });
    // The test for the end comes first: a code above U+1E943 finds no range, and there is then no
    // entry to read.
    return letters != std::end(JoiningLetters) && code >= letters->First ? letters->Script : TJoiningScript::None;
}
