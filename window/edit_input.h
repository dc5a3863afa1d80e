#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// What the window's edits take in, by whatever way text comes: keys, an input
// method, a paste, the middle button's selection, a drop or assistive
// technology. Free of any toolkit, so that every edit of the program, on the
// desktop or in a page, keeps the same rules. Texts are UTF-16; where a
// character ends the platform tells, as the boundaries of grapheme clusters
// that its text library finds.

// The most an edit holds, in UTF-16 units as it stores them.
inline constexpr std::size_t EditLimit = 32767;

// How many units of a text the boundaries handed in must cover: a cut at the
// limit lies within them even where each stored unit is a CR LF.
inline constexpr std::size_t SegmentedUnits = 2 * EditLimit + 2;

// A single-line edit keeps a written text's first line and stores what it
// takes unit for unit; the memo stores a CR LF as the one line break it makes.
enum class TEditKind { SingleLine, Memo };

// Typed text (keys, an input method) arrives as it is; written text (a
// paste, a drop, assistive technology) keeps its first line in a single-line
// edit, as classic single-line edits do.
enum class TEntry { Typed, Written };

// A text and the offsets at which its grapheme clusters start, ascending.
// 0 and the text's end are boundaries whether listed or not; the list may
// stop after SegmentedUnits units.
struct TSegmentedText {
    std::u16string_view Text;
    std::span<const std::size_t> Boundaries;
};

// A change of an edit's text: [Start, End) gives way to Text.
struct TEditChange {
    std::size_t Start = 0;
    std::size_t End = 0;
    std::u16string Text;

    bool operator==(const TEditChange&) const = default;
};

// The rule: what of `inserted` arrives when it is to replace [start, end) of
// `held`, the edit's text as it gives it back (the memo's line breaks as line
// feeds). A range that cuts into a character takes all of it, an insertion
// point inside one moves before it; a single-line edit keeps a written
// text's first line (up to LF, VT, FF, CR, NEL, LS or PS); and what does not fit
// under EditLimit is cut between characters.
TEditChange Arrival(TEditKind kind, TEntry entry, TSegmentedText held, std::size_t start, std::size_t end,
                    TSegmentedText inserted);

// The boundary between characters at or before `offset`, and the one at or
// after it; an offset past the end stands for the end.
std::size_t CharacterStart(TSegmentedText text, std::size_t offset);
std::size_t CharacterEnd(TSegmentedText text, std::size_t offset);

// How much of a dragged text an edit takes: all, a part (it keeps a first
// line, or cuts at its limit) or nothing (it is full).
enum class TDropShare { Whole, Part, Nothing };

TDropShare ShareOf(std::u16string_view dragged, std::u16string_view taken);

// Whether an edit may take a drop of this share. One taken in part is a copy,
// so that the source keeps its text (as a move, the source would delete what
// the edit left out), and is refused where the source offers no copy; one of
// which the edit takes nothing is refused.
bool MayTake(TDropShare share, bool copyOffered);

// The Unicode category of a key's first UTF-16 unit, as the platform knows
// it: formatting (Cf), private use (Co), other unprintable (Cc, Cs, Cn), or
// printable (the rest).
enum class TCharacterClass { Printable, Format, PrivateUse, Unprintable };

struct TKeyText {
    std::u16string_view Text;
    TCharacterClass FirstClass = TCharacterClass::Unprintable;
    bool Control = false;
    // Alt, Meta, the keypad or a group switch: any modifier but Shift and Ctrl.
    bool OtherModifiers = false;
    // Return or Enter.
    bool LineBreakKey = false;
};

// Whether an edit takes a key's text as typed text, by the rule classic
// edits apply: a printable character, a formatting one (a joiner, a
// directional mark; some systems type those with Ctrl+Shift), a private-use
// one or a character outside the Basic Multilingual Plane, and in the memo a
// tab or a line break; not a key held with Ctrl alone or Ctrl+Shift.
bool InsertsTypedText(TEditKind kind, const TKeyText& key);
