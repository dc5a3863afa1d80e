#include "app/error_message.h"

#include <algorithm>

#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

constexpr QChar Ellipsis = u'\u2026';
constexpr QChar LeftToRightMark = u'\u200e';
constexpr QChar FirstStrongIsolate = u'\u2068';
constexpr QChar PopDirectionalIsolate = u'\u2069';

bool IsDirectionalFormatting(char32_t code)
{
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x200E ||
           code == 0x200F || code == 0x061C;
}

// How the box shows one code point.
QString Shown(char32_t code)
{
    if (code < 0x20)
        return QChar(static_cast<char16_t>(0x2400 + code));
    if (code == 0x7F)
        return QChar(u'\u2421');
    if (code == 0x85 || code == 0x2028 || code == 0x2029)
        return QChar(u'\u2424');
    if (IsDirectionalFormatting(code))
        return QStringLiteral("<U+%1>").arg(QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    return QString::fromUcs4(&code, 1);
}

qsizetype CodePoints(const QString& text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isLowSurrogate(); });
}

// `text`'s grapheme clusters, each as the box shows it: a cut between two of
// them splits no character.
QStringList ShownClusters(const QString& text)
{
    QStringList clusters;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = boundaries.toNextBoundary(); end > start; end = boundaries.toNextBoundary()) {
        QString shown;
        for (const char32_t code : QStringView(text).sliced(start, end - start).toUcs4())
            shown += Shown(code);
        clusters.append(shown);
        start = end;
    }
    return clusters;
}

}  // namespace

QString ErrorBoxText(const QString& message)
{
    const qsizetype closing = message.startsWith(u'\'') ? message.lastIndexOf(u'\'') : -1;
    const bool quotes = closing > 0;
    const QString opening = quotes ? QStringLiteral("'") : QString();
    const QStringList quoted = ShownClusters(quotes ? message.sliced(1, closing - 1) : message);
    const QString rest = quotes ? ShownClusters(message.sliced(closing)).join(QString()) : QString();

    qsizetype length = CodePoints(opening) + CodePoints(rest);
    for (const QString& cluster : quoted)
        length += CodePoints(cluster);
    QString shownQuote;
    if (length <= ErrorBoxTextBudget) {
        shownQuote = quoted.join(QString());
    } else {
        constexpr qsizetype Kept = ErrorBoxTextBudget - 1;  // one for the ellipsis
        qsizetype headRoom = Kept / 2 + Kept % 2 - CodePoints(opening);
        qsizetype tailRoom = Kept / 2 - CodePoints(rest);
        QString head;
        for (auto cluster = quoted.cbegin(); cluster != quoted.cend() && CodePoints(*cluster) <= headRoom; ++cluster) {
            head += *cluster;
            headRoom -= CodePoints(*cluster);
        }
        QString tail;
        for (auto cluster = quoted.crbegin(); cluster != quoted.crend() && CodePoints(*cluster) <= tailRoom;
             ++cluster) {
            tail.prepend(*cluster);
            tailRoom -= CodePoints(*cluster);
        }
        shownQuote = head + Ellipsis + tail;
    }

    QString text = quotes ? LeftToRightMark + opening + FirstStrongIsolate + shownQuote + PopDirectionalIsolate + rest
                          : shownQuote;
    if (!message.isEmpty() && message.back().unicode() > u'.')
        text += u'.';
    return text;
}
