/*
 * Gives a QString's UTF-16 units as a view and collects its grapheme boundaries once, at
 * construction.
 */
#include "window/grapheme_text.h"

#include <QTextBoundaryFinder>

std::u16string_view Utf16View(const QString& text)
{
    return {QStringView(text).utf16(), std::size_t(text.size())};
}

TGraphemeText::TGraphemeText(const QString& text, qsizetype lookedUnits) : Whole(text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.left(lookedUnits));
    // Offset 0 is not recorded, the end is; toNextBoundary then returns -1, which ends the loop.
    for (qsizetype boundary = finder.toNextBoundary(); boundary > 0; boundary = finder.toNextBoundary())
        Found.push_back(std::size_t(boundary));
}
