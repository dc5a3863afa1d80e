#include "app/error_message.h"

#include <algorithm>

#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

constexpr QChar Ellipsis = u'\u2026';
constexpr QChar LeftToRightMark = u'\u200e';
constexpr QChar FirstStrongIsolate = u'\u2068';
constexpr QChar PopDirectionalIsolate = u'\u2069';
constexpr QChar ZeroWidthSpace = u'\u200b';

bool IsDirectionalFormatting(char32_t code)
{
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x200E ||
           code == 0x200F || code == 0x061C;
}

// The code points of Unicode 15.1's Default_Ignorable_Code_Point property
// (DerivedCoreProperties.txt), which Qt does not offer: characters that draw
// nothing by themselves. General category Cf would not do; it also holds
// characters that draw, such as U+0600 to U+0605.
struct TCodeRange {
    char32_t First;
    char32_t Last;
};
constexpr TCodeRange DefaultIgnorable[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// A character that draws nothing, so that the text would read as if it were
// not there: a default-ignorable one, a C1 control (NEL, a line break, shows
// as one), or a surrogate without its partner.
bool DrawsNothing(char32_t code)
{
    if ((code >= 0x80 && code <= 0x9F && code != 0x85) || QChar::isSurrogate(code))
        return true;
    return std::any_of(std::begin(DefaultIgnorable), std::end(DefaultIgnorable),
                       [code](const TCodeRange& range) { return code >= range.First && code <= range.Last; });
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
    if (IsDirectionalFormatting(code) || DrawsNothing(code))
        return QStringLiteral("<U+%1>").arg(QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    return QString::fromUcs4(&code, 1);
}

qsizetype CodePoints(const QString& text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isLowSurrogate(); });
}

// A cluster as the box shows it, code point by code point; a lone surrogate,
// which a clipboard may carry, shows as its code too.
QString ShownCluster(QStringView cluster)
{
    QString shown;
    for (qsizetype i = 0; i < cluster.size(); ++i) {
        char32_t code = cluster[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < cluster.size() && cluster[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(cluster[i], cluster[i + 1]);
            ++i;
        }
        shown += Shown(code);
    }
    return shown;
}

// `text`'s grapheme clusters, each as the box shows it: a cut between two of
// them splits no character.
QStringList ShownClusters(const QString& text)
{
    QStringList clusters;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = boundaries.toNextBoundary(); end > start; end = boundaries.toNextBoundary()) {
        // Qt 6.4 finds a boundary inside a surrogate pair after a control
        // character (U+FFF9 U+1D17B); a pair is one character.
        if (end < text.size() && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
            continue;
        clusters.append(ShownCluster(QStringView(text).sliced(start, end - start)));
        start = end;
    }
    return clusters;
}

}  // namespace

QString ErrorBoxText(const QString& message, qsizetype budget)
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
    if (length <= budget) {
        shownQuote = quoted.join(QString());
    } else {
        const qsizetype kept = budget - 1;  // one for the ellipsis
        qsizetype headRoom = kept / 2 + kept % 2 - CodePoints(opening);
        qsizetype tailRoom = kept / 2 - CodePoints(rest);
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

QString ErrorBoxSpokenText(const QString& shownText)
{
    QString spoken = shownText;
    spoken.removeIf([](QChar c) {
        return c == LeftToRightMark || c == FirstStrongIsolate || c == PopDirectionalIsolate || c == ZeroWidthSpace;
    });
    return spoken;
}
