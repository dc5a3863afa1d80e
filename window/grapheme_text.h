#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include <QString>

#include "window/edit_input.h"

// `text`'s UTF-16 units as the core's text rules take them; valid while `text`
// is unchanged.
std::u16string_view Utf16View(const QString& text);

// A text with the offsets between its grapheme clusters as Qt's text
// segmentation finds them, as the core's text rules take them: the edits'
// input and the error box's text. The text must outlive it.
class TGraphemeText {
public:
    // Only the first `lookedUnits` units are segmented, for rules that read
    // no further: a pasted megabyte need not be looked at beyond them.
    explicit TGraphemeText(const QString& text, qsizetype lookedUnits = std::numeric_limits<qsizetype>::max());

    std::u16string_view Text() const { return Utf16View(Whole); }
    std::span<const std::size_t> Boundaries() const { return Found; }

    operator TSegmentedText() const { return {Text(), Found}; }

private:
    const QString& Whole;
    std::vector<std::size_t> Found;
};
