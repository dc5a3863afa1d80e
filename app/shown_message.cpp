/*
 * Carries the box's text rules over to Qt's strings: a message is segmented into grapheme clusters
 * first, then the UTF-16 result is converted back.
 */
#include "app/shown_message.h"

#include "window/grapheme_text.h"

TShownMessage ShownMessage(const QString& message, std::size_t budget)
{
    const TGraphemeText segmented(message);
    const TErrorBoxText shown = ErrorBoxText(segmented.Text(), segmented.Boundaries(), budget);
    return {QString::fromStdU16String(shown.Text),
            QList<qsizetype>(shown.BreakChances.begin(), shown.BreakChances.end())};
}

QString SpokenMessage(const QString& shownText)
{
    return QString::fromStdU16String(ErrorBoxSpokenText(Utf16View(shownText)));
}
