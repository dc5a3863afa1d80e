#include "app/shown_message.h"

#include <QTextBoundaryFinder>

std::vector<std::size_t> GraphemeBoundaries(const QString& text)
{
    std::vector<std::size_t> boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype boundary = finder.toNextBoundary(); boundary > 0; boundary = finder.toNextBoundary())
        boundaries.push_back(static_cast<std::size_t>(boundary));
    return boundaries;
}

TShownMessage ShownMessage(const QString& message, std::size_t budget)
{
    const TErrorBoxText shown = ErrorBoxText(message.toStdU16String(), GraphemeBoundaries(message), budget);
    return {QString::fromStdU16String(shown.Text),
            QList<qsizetype>(shown.BreakChances.begin(), shown.BreakChances.end())};
}

QString SpokenMessage(const QString& shownText)
{
    return QString::fromStdU16String(ErrorBoxSpokenText(shownText.toStdU16String()));
}
