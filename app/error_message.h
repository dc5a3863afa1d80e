#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A message longer than this many code points shows by its start and its end,
// so that a pasted paragraph cannot make the box larger than the screen.
inline constexpr std::size_t ErrorBoxTextBudget = 256;

// The budget to show a message in next where the box is higher than the
// screen: a quarter less, down to 40 code points, which keep the sentence
// and a few characters of the quote; 0 once the budget is that small.
std::size_t ShorterErrorBoxTextBudget(std::size_t budget);

struct TErrorBoxText {
    std::u16string Text;
    // Where in Text, in ascending order, a run too wide for the box may wrap:
    // between the characters as shown, never inside a code such as
    // "<U+202E>", which reads as one character.
    std::vector<std::size_t> BreakChances;
};

// The text of an error box for `message`, which may quote what the user typed
// between its opening "'" and its last "'". `graphemeBoundaries` are the
// offsets in `message` between its grapheme clusters, as the platform's text
// segmentation finds them; one inside a surrogate pair is none. Nothing in
// the text may change how the box reads:
// - a control character shows as its symbol from the Control Pictures block
//   (a line feed as ␊, DEL as ␡, the other line breaks as ␤), so the text
//   holds no line break and the box fits any screen;
// - a directional formatting character shows as its code, "<U+202E>" say,
//   and the quoted text is a bidi isolate after a left-to-right mark, so the
//   program's own sentence reads left to right whatever the user typed;
// - a character that draws nothing by itself shows as its code as well, so
//   that "1<U+FEFF>00" is not read as "100": the default-ignorable ones (soft
//   hyphen, zero-width characters, variation selectors, tag characters, …),
//   the C1 controls other than NEL, and a surrogate without its partner;
//   but where such a character belongs to the character before it in its
//   cluster, it draws as typed: in an emoji sequence (a variation selector
//   after an emoji, a keycap's, the tags and cancel tag of a flag, a
//   zero-width joiner between two emoji) and as a zero-width joiner or
//   non-joiner between two letters of one joining script (Persian's
//   "می‌خواهم");
// - a space other than the blank (a no-break space, U+2000 to U+200A, …)
//   shows as its code, so that "<U+00A0>250" is not read as " 250", which
//   counts as 250;
// - a message of more than `budget` code points, counted as shown, keeps its
//   start and end around "…", cut between grapheme clusters; where not even
//   the quote's first cluster fits, its start, cut between code points, with
//   at least its first character.
// A full stop is appended when the message's last character's code is greater
// than that of "." (so a message ending in a letter or digit gets one).
TErrorBoxText ErrorBoxText(std::u16string_view message, std::span<const std::size_t> graphemeBoundaries,
                           std::size_t budget = ErrorBoxTextBudget);

// `text` as one line by the box's rule for each character: control
// characters as their pictures, directional formatting characters and
// characters that draw nothing as their codes; no quote is isolated and no
// full stop added. The start-up line is shown by it too.
std::u16string ShownAsOneLine(std::u16string_view text);

// The text of the box as a screen reader should speak it: as the user reads
// it, without the invisible marks the box adds (the quote's isolation and the
// zero-width spaces where a long run may wrap). The user's own marks of
// these kinds are codes in the box's text, so every such mark is the box's.
std::u16string ErrorBoxSpokenText(std::u16string_view shownText);

// The mark a box inserts at a break chance where it wraps a long run.
inline constexpr char16_t ZeroWidthSpace = u'\u200b';
