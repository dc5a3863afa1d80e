#include "window/edit_input.h"

#include <algorithm>

namespace {

// Unicode's mandatory breaks (UAX #14's BK, CR, LF and NL): a form feed or a
// vertical tab ends a line as a line feed does.
bool IsLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

std::u16string_view FirstLine(std::u16string_view text)
{
    return text.substr(0, std::find_if(text.begin(), text.end(), IsLineBreak) - text.begin());
}

// Whether the unit at `i` is stored at all: the memo keeps a CR LF as one
// line break.
bool IsStored(TEditKind kind, std::u16string_view text, std::size_t i)
{
    return kind != TEditKind::Memo || i == 0 || text[i - 1] != u'\r' || text[i] != u'\n';
}

// How many units `text` takes as the edit stores it.
std::size_t Stored(TEditKind kind, std::u16string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        units += IsStored(kind, text, i);
    return units;
}

// The longest start of `text` that ends between characters and is stored in
// at most `room` units.
std::size_t FittingLength(TEditKind kind, TSegmentedText text, std::size_t room)
{
    if (Stored(kind, text.Text) <= room)
        return text.Text.size();
    std::size_t fitting = 0;
    std::size_t counted = 0;
    std::size_t stored = 0;
    for (const std::size_t boundary : text.Boundaries) {
        if (boundary > text.Text.size())
            break;
        // Counted on from the last boundary, so a long text is read once.
        for (; counted < boundary; ++counted)
            stored += IsStored(kind, text.Text, counted);
        if (stored > room)
            break;
        fitting = boundary;
    }
    return fitting;
}

}  // namespace

std::size_t CharacterStart(TSegmentedText text, std::size_t offset)
{
    if (offset >= text.Text.size())
        return text.Text.size();
    const auto after = std::upper_bound(text.Boundaries.begin(), text.Boundaries.end(), offset);
    return after == text.Boundaries.begin() ? 0 : *(after - 1);
}

std::size_t CharacterEnd(TSegmentedText text, std::size_t offset)
{
    if (offset == 0)
        return 0;
    offset = std::min(offset, text.Text.size());
    const auto atOrAfter = std::lower_bound(text.Boundaries.begin(), text.Boundaries.end(), offset);
    return atOrAfter == text.Boundaries.end() ? text.Text.size() : std::min(*atOrAfter, text.Text.size());
}

TEditChange Arrival(TEditKind kind, TEntry entry, TSegmentedText held, std::size_t start, std::size_t end,
                    TSegmentedText inserted)
{
    const auto [first, last] = std::minmax(start, end);
    TEditChange change;
    change.Start = CharacterStart(held, first);
    change.End = first == last ? change.Start : CharacterEnd(held, last);
    if (kind == TEditKind::SingleLine && entry == TEntry::Written)
        inserted.Text = FirstLine(inserted.Text);
    const std::size_t kept = held.Text.size() - (change.End - change.Start);
    const std::size_t room = kept < EditLimit ? EditLimit - kept : 0;
    change.Text = inserted.Text.substr(0, FittingLength(kind, inserted, room));
    return change;
}

TDropShare ShareOf(std::u16string_view dragged, std::u16string_view taken)
{
    if (taken == dragged)
        return TDropShare::Whole;
    return taken.empty() ? TDropShare::Nothing : TDropShare::Part;
}

bool MayTake(TDropShare share, bool copyOffered)
{
    switch (share) {
    case TDropShare::Whole: return true;
    case TDropShare::Part: return copyOffered;
    case TDropShare::Nothing: return false;
    }
    return false;
}

bool InsertsTypedText(TEditKind kind, const TKeyText& key)
{
    if (key.Text.empty())
        return false;
    // A formatting character is judged before the modifiers: some systems
    // type a joiner with Ctrl+Shift.
    if (key.FirstClass == TCharacterClass::Format)
        return true;
    if (kind == TEditKind::Memo && key.LineBreakKey)
        return true;
    if (key.Control && !key.OtherModifiers)
        return false;
    if (key.FirstClass == TCharacterClass::Printable || key.FirstClass == TCharacterClass::PrivateUse)
        return true;
    const auto isHigh = [](char16_t c) { return c >= 0xD800 && c < 0xDC00; };
    const auto isLow = [](char16_t c) { return c >= 0xDC00 && c < 0xE000; };
    if (isHigh(key.Text[0]) && key.Text.size() > 1 && isLow(key.Text[1]))
        return true;
    return kind == TEditKind::Memo && key.Text[0] == u'\t';
}
