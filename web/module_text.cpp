// The edits' input rule and the error box's text rules for the page's script,
// as plain C functions over UTF-16 units in the module's memory: the script
// writes its texts and their grapheme boundaries (from Intl.Segmenter) into
// memory it takes with malloc, and reads the answer from the one result
// (module_result.h).
// UTF-16 all the way, so a lone surrogate the user typed reaches the rules as
// it is.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <emscripten/emscripten.h>

#include "app/error_message.h"
#include "web/module_result.h"
#include "window/edit_input.h"

namespace {

TSegmentedText Segmented(const char16_t* text, std::size_t size, const std::size_t* boundaries, std::size_t count)
{
    return {std::u16string_view(text, size), std::span<const std::size_t>(boundaries, count)};
}

}  // namespace

extern "C" {

// How many units of a text the edits' rule needs boundaries for.
EMSCRIPTEN_KEEPALIVE std::size_t EditSegmentedUnits()
{
    return SegmentedUnits;
}

// Arrival(): `kind` 0 for a single-line edit, 1 for the memo; `entry` 0 for
// typed, 1 for written text. The result's Start, End and Text.
EMSCRIPTEN_KEEPALIVE const TTextResult* EditArrival(int kind, int entry, const char16_t* held, std::size_t heldSize,
                                                    const std::size_t* heldBoundaries, std::size_t heldCount,
                                                    std::size_t start, std::size_t end, const char16_t* inserted,
                                                    std::size_t insertedSize, const std::size_t* insertedBoundaries,
                                                    std::size_t insertedCount)
{
    TEditChange change =
        Arrival(kind == 1 ? TEditKind::Memo : TEditKind::SingleLine, entry == 1 ? TEntry::Written : TEntry::Typed,
                Segmented(held, heldSize, heldBoundaries, heldCount), start, end,
                Segmented(inserted, insertedSize, insertedBoundaries, insertedCount));
    return Answer(change.Start, change.End, std::move(change.Text), {});
}

// ShareOf(): 0 whole, 1 a part, 2 nothing.
EMSCRIPTEN_KEEPALIVE int DropShareOf(const char16_t* dragged, std::size_t draggedSize, const char16_t* taken,
                                     std::size_t takenSize)
{
    switch (ShareOf(std::u16string_view(dragged, draggedSize), std::u16string_view(taken, takenSize))) {
    case TDropShare::Whole: return 0;
    case TDropShare::Part: return 1;
    case TDropShare::Nothing: return 2;
    }
    return 2;
}

// MayTake() of a share as DropShareOf() gives it.
EMSCRIPTEN_KEEPALIVE int DropMayTake(int share, int copyOffered)
{
    const TDropShare shares[] = {TDropShare::Whole, TDropShare::Part, TDropShare::Nothing};
    return share >= 0 && share < 3 && MayTake(shares[share], copyOffered != 0);
}

// ErrorBoxText() in `budget` code points: the result's Text and, as its
// Offsets, the break chances.
EMSCRIPTEN_KEEPALIVE const TTextResult* BoxText(const char16_t* message, std::size_t size,
                                                const std::size_t* boundaries, std::size_t count, std::size_t budget)
{
    TErrorBoxText shown = ErrorBoxText(std::u16string_view(message, size), std::span(boundaries, count), budget);
    return Answer(0, 0, std::move(shown.Text), std::move(shown.BreakChances));
}

// The budget a box shows its text in first, and the next where it is too
// high for the screen (0 for none).
EMSCRIPTEN_KEEPALIVE std::size_t BoxTextBudget()
{
    return ErrorBoxTextBudget;
}

EMSCRIPTEN_KEEPALIVE std::size_t ShorterBoxTextBudget(std::size_t budget)
{
    return ShorterErrorBoxTextBudget(budget);
}

// ErrorBoxSpokenText(): the result's Text.
EMSCRIPTEN_KEEPALIVE const TTextResult* BoxSpokenText(const char16_t* shownText, std::size_t size)
{
    return Answer(0, 0, ErrorBoxSpokenText(std::u16string_view(shownText, size)), {});
}
}
