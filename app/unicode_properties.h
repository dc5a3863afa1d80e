#pragma once

// The few Unicode properties the box's text rules need, from the core's own
// tables so that every edition of the program shows a text alike, whatever
// its toolkit or browser knows.

constexpr bool IsSurrogate(char32_t code)
{
    return code >= 0xD800 && code <= 0xDFFF;
}

constexpr bool IsHighSurrogate(char32_t code)
{
    return code >= 0xD800 && code <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t code)
{
    return code >= 0xDC00 && code <= 0xDFFF;
}

// General category Cc: the C0 controls, DEL and the C1 controls.
constexpr bool IsControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// General category Zs: the blank and the other spaces, which look like it.
bool IsSpaceSeparator(char32_t code);

// Bidi_Control (PropList.txt): the directional embeddings, overrides and
// isolates and the three directional marks.
bool IsBidiControl(char32_t code);

// Default_Ignorable_Code_Point (DerivedCoreProperties.txt of Unicode 15.1):
// characters that draw nothing by themselves.
bool IsDefaultIgnorable(char32_t code);

// Extended_Pictographic (emoji-data.txt of Emoji 15.0): the emoji and the
// code points set aside for them, which an emoji sequence joins.
bool IsExtendedPictographic(char32_t code);

// The scripts whose letters join each other, as Arabic's do
// (ArabicShaping.txt of Unicode 15.0), between whose letters a zero-width
// joiner or non-joiner belongs to the word.
enum class TJoiningScript : unsigned char {
    None,
    Adlam,
    Arabic,
    Chorasmian,
    HanifiRohingya,
    Mandaic,
    Manichaean,
    Mongolian,
    Nko,
    OldUyghur,
    PhagsPa,
    PsalterPahlavi,
    Sogdian,
    Syriac,
};

// The script of a letter that joins (Joining_Type D, L or R), None for any
// other character.
TJoiningScript JoiningScript(char32_t code);
