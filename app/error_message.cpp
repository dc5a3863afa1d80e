#include "app/error_message.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

#include "app/unicode_properties.h"

namespace {

constexpr char16_t Ellipsis = u'\u2026';
constexpr char16_t LeftToRightMark = u'\u200e';
constexpr char16_t FirstStrongIsolate = u'\u2068';
constexpr char16_t PopDirectionalIsolate = u'\u2069';

// One grapheme cluster as the box shows it, in pieces between which a long
// run may wrap: each code a piece of its own, the pictures and characters
// between codes together.
using TShownCluster = std::vector<std::u16string>;

std::size_t CodePoints(std::u16string_view text)
{
    return std::count_if(text.begin(), text.end(), [](char16_t unit) { return !IsLowSurrogate(unit); });
}

std::size_t CodePoints(const TShownCluster& cluster)
{
    return std::accumulate(cluster.begin(), cluster.end(), std::size_t{0},
                           [](std::size_t sum, const std::u16string& piece) { return sum + CodePoints(piece); });
}

void AppendCodePoint(std::u16string& text, char32_t code)
{
    if (code < 0x10000) {
        text += static_cast<char16_t>(code);
    } else {
        text += static_cast<char16_t>(0xD7C0 + (code >> 10));
        text += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
}

// "<U+202E>": at least four upper-case hexadecimal digits.
std::u16string Code(char32_t code)
{
    std::u16string digits;
    for (; code != 0 || digits.size() < 4; code >>= 4)
        digits.insert(digits.begin(), u"0123456789ABCDEF"[code & 0xF]);
    return u"<U+" + digits + u">";
}

// A character that shows as its code: a directional formatting one, which
// could turn the sentence, or one that draws nothing or looks like the blank,
// so that the text would read as if it were not there or were a blank: a
// default-ignorable one, a space other than the blank, a C1 control (NEL, a
// line break, shows as one), or a surrogate without its partner.
bool ShowsAsCode(char32_t code)
{
    return IsBidiControl(code) || IsDefaultIgnorable(code) || (IsSpaceSeparator(code) && code != U' ') ||
           (IsControl(code) && code >= 0x80 && code != 0x85) || IsSurrogate(code);
}

// The code point at `i`, a surrogate pair as one; `i` moves past it.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i)
{
    const char32_t code = text[i++];
    if (IsHighSurrogate(code) && i < text.size() && IsLowSurrogate(text[i]))
        return 0x10000 + ((code - 0xD800) << 10) + (text[i++] - 0xDC00);
    return code;
}

// How the box shows a code point that is not a code.
void AppendShown(std::u16string& text, char32_t code)
{
    if (code < 0x20)
        text += static_cast<char16_t>(0x2400 + code);
    else if (code == 0x7F)
        text += u'\u2421';
    else if (code == 0x85 || code == 0x2028 || code == 0x2029)
        text += u'\u2424';
    else
        AppendCodePoint(text, code);
}

constexpr char32_t ZeroWidthNonJoiner = 0x200C;
constexpr char32_t ZeroWidthJoiner = 0x200D;
constexpr char32_t TextPresentation = 0xFE0E;
constexpr char32_t EmojiPresentation = 0xFE0F;
constexpr char32_t CombiningKeycap = 0x20E3;
constexpr char32_t BlackFlag = 0x1F3F4;
constexpr char32_t CancelTag = 0xE007F;

bool IsKeycapBase(char32_t code)
{
    return (code >= U'0' && code <= U'9') || code == U'#' || code == U'*';
}

bool IsEmojiModifier(char32_t code)
{
    return code >= 0x1F3FB && code <= 0x1F3FF;
}

// The tags that spell a region's flag: digits and small letters.
bool IsFlagTag(char32_t code)
{
    return (code >= 0xE0030 && code <= 0xE0039) || (code >= 0xE0061 && code <= 0xE007A);
}

// Which of a cluster's characters that show as their codes belong to the
// character before them, and so draw as typed: those of an emoji sequence
// (a variation selector after an emoji, the one of a keycap, a flag's tags
// with their cancel tag after the black flag, a zero-width joiner between
// two emoji) and a zero-width joiner or non-joiner between two letters of
// one joining script, the second of which may begin the next cluster
// (`following`, 0 for none). Everywhere else, alone, at the quote's ends,
// beside a digit, a sign, a blank or another code, such a character could
// hide or fake something, and stays a code.
std::vector<bool> DrawnAsTyped(const std::vector<char32_t>& codes, char32_t following)
{
    const std::size_t size = codes.size();
    std::vector<bool> typed(size, false);
    for (std::size_t flag = 0; flag < size; ++flag) {
        if (codes[flag] != BlackFlag)
            continue;
        std::size_t end = flag + 1;
        while (end < size && IsFlagTag(codes[end]))
            ++end;
        if (end > flag + 1 && end < size && codes[end] == CancelTag)
            std::fill(typed.begin() + static_cast<std::ptrdiff_t>(flag) + 1,
                      typed.begin() + static_cast<std::ptrdiff_t>(end) + 1, true);
    }
    // Whether an emoji, with its modifier, presentation selector or tags,
    // ends just before `i`.
    const auto emojiBefore = [&](std::size_t i) {
        if (i == 0)
            return false;
        std::size_t base = i - 1;
        if (codes[base] == CancelTag && typed[base]) {
            while (codes[base] != BlackFlag)
                --base;
        } else if ((codes[base] == EmojiPresentation || IsEmojiModifier(codes[base])) && base > 0) {
            --base;
        }
        return IsExtendedPictographic(codes[base]);
    };
    for (std::size_t i = 1; i < size; ++i) {
        const char32_t code = codes[i];
        const char32_t next = i + 1 < size ? codes[i + 1] : following;
        if (code == TextPresentation || code == EmojiPresentation)
            typed[i] =
                IsExtendedPictographic(codes[i - 1]) || (code == EmojiPresentation && IsKeycapBase(codes[i - 1]) &&
                                                         i + 1 < size && codes[i + 1] == CombiningKeycap);
        else if (code == ZeroWidthJoiner && i + 1 < size && IsExtendedPictographic(codes[i + 1]) && emojiBefore(i))
            typed[i] = true;
        else if (code == ZeroWidthJoiner || code == ZeroWidthNonJoiner)
            typed[i] = JoiningScript(codes[i - 1]) != TJoiningScript::None &&
                       JoiningScript(codes[i - 1]) == JoiningScript(next);
    }
    return typed;
}

// `cluster` as the box shows it, followed by the first character of the
// next cluster, `following` (0 for none).
TShownCluster ShownCluster(std::u16string_view cluster, char32_t following = 0)
{
    std::vector<char32_t> codes;
    for (std::size_t i = 0; i < cluster.size();)
        codes.push_back(NextCodePoint(cluster, i));
    const std::vector<bool> typed = DrawnAsTyped(codes, following);
    TShownCluster pieces;
    bool afterCode = true;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (ShowsAsCode(codes[i]) && !typed[i]) {
            pieces.push_back(Code(codes[i]));
            afterCode = true;
            continue;
        }
        if (afterCode)
            pieces.emplace_back();
        AppendShown(pieces.back(), codes[i]);
        afterCode = false;
    }
    return pieces;
}

// The start of `cluster` that shows in at most `room` code points, and at
// least its first character: a cut between code points, for a cluster too
// large to keep whole (a letter with hundreds of combining marks).
std::u16string_view ClusterStart(std::u16string_view cluster, std::ptrdiff_t room)
{
    std::size_t end = 0;
    for (std::size_t i = 0; i < cluster.size();) {
        const char32_t code = NextCodePoint(cluster, i);
        room -= ShowsAsCode(code) ? static_cast<std::ptrdiff_t>(Code(code).size()) : 1;
        if (room < 0 && end > 0)
            break;
        end = i;
    }
    return cluster.substr(0, end);
}

// The clusters of `message` from `from` to `to`: a cut between two of them
// splits no character. Both ends are boundaries, so the quote's clusters are
// those of the quote alone.
std::vector<std::u16string_view> Clusters(std::u16string_view message, std::size_t from, std::size_t to,
                                          std::span<const std::size_t> boundaries)
{
    std::vector<std::size_t> cuts{from, to};
    for (const std::size_t boundary : boundaries) {
        // Qt 6.4 finds a boundary inside a surrogate pair after a control
        // character (U+FFF9 U+1D17B); a pair is one character.
        if (boundary > from && boundary < to &&
            !(IsHighSurrogate(message[boundary - 1]) && IsLowSurrogate(message[boundary])))
            cuts.push_back(boundary);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<std::u16string_view> clusters;
    for (std::size_t i = 1; i < cuts.size(); ++i)
        clusters.push_back(message.substr(cuts[i - 1], cuts[i] - cuts[i - 1]));
    return clusters;
}

std::vector<TShownCluster> ShownClusters(const std::vector<std::u16string_view>& clusters)
{
    std::vector<TShownCluster> shown;
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        std::size_t start = 0;
        shown.push_back(ShownCluster(clusters[i], i + 1 < clusters.size() ? NextCodePoint(clusters[i + 1], start) : 0));
    }
    return shown;
}

// The box's text as it grows, with a break chance before each piece that
// follows text.
class TBoxText {
public:
    void Mark(char16_t mark) { Result.Text += mark; }

    void Piece(std::u16string_view piece)
    {
        if (!Result.Text.empty())
            Result.BreakChances.push_back(Result.Text.size());
        Result.Text += piece;
    }

    template <typename TIterator>
    void Clusters(TIterator first, TIterator last)
    {
        for (; first != last; ++first) {
            for (const std::u16string& piece : *first)
                Piece(piece);
        }
    }

    TErrorBoxText Take() { return std::move(Result); }

private:
    TErrorBoxText Result;
};

}  // namespace

TErrorBoxText ErrorBoxText(std::u16string_view message, std::span<const std::size_t> graphemeBoundaries,
                           std::size_t budget)
{
    const std::size_t closing = message.starts_with(u'\'') ? message.rfind(u'\'') : 0;
    const bool quotes = closing > 0;
    const std::size_t opening = quotes ? 1 : 0;
    const std::size_t quoteEnd = quotes ? closing : message.size();
    const auto quotedClusters = Clusters(message, opening, quoteEnd, graphemeBoundaries);
    const auto quoted = ShownClusters(quotedClusters);
    const auto rest = ShownClusters(Clusters(message, quoteEnd, message.size(), graphemeBoundaries));

    std::size_t length = opening;
    for (const auto* clusters : {&quoted, &rest}) {
        for (const TShownCluster& cluster : *clusters)
            length += CodePoints(cluster);
    }
    auto headEnd = quoted.end();
    auto tailStart = quoted.end();
    TShownCluster cutCluster;  // the start of the quote's first cluster, where none fits whole
    if (length > budget) {
        // Signed: the sentence may leave no room for the quote's end.
        const auto kept = static_cast<std::ptrdiff_t>(budget) - 1;  // one for the ellipsis
        std::ptrdiff_t restLength = 0;
        for (const TShownCluster& cluster : rest)
            restLength += static_cast<std::ptrdiff_t>(CodePoints(cluster));
        std::ptrdiff_t headRoom = kept / 2 + kept % 2 - static_cast<std::ptrdiff_t>(opening);
        std::ptrdiff_t tailRoom = kept / 2 - restLength;
        const auto fits = [](const TShownCluster& cluster, std::ptrdiff_t& room) {
            const auto size = static_cast<std::ptrdiff_t>(CodePoints(cluster));
            if (size > room)
                return false;
            room -= size;
            return true;
        };
        headEnd = quoted.begin();
        while (headEnd != quoted.end() && fits(*headEnd, headRoom))
            ++headEnd;
        tailStart = quoted.end();
        while (tailStart != quoted.begin() && fits(*(tailStart - 1), tailRoom))
            --tailStart;
        if (headEnd == quoted.begin() && tailStart != quoted.begin())
            cutCluster = ShownCluster(ClusterStart(quotedClusters.front(), headRoom));
    }

    TBoxText text;
    if (quotes) {
        text.Mark(LeftToRightMark);
        text.Mark(u'\'');
        text.Mark(FirstStrongIsolate);
    }
    text.Clusters(quoted.begin(), headEnd);
    text.Clusters(&cutCluster, &cutCluster + 1);
    if (length > budget) {
        text.Piece(std::u16string_view(&Ellipsis, 1));
        text.Clusters(tailStart, quoted.end());
    }
    if (quotes)
        text.Mark(PopDirectionalIsolate);
    text.Clusters(rest.begin(), rest.end());
    if (!message.empty() && message.back() > u'.')
        text.Piece(u".");
    return text.Take();
}

std::size_t ShorterErrorBoxTextBudget(std::size_t budget)
{
    constexpr std::size_t SmallestBudget = 40;
    return budget > SmallestBudget ? std::max(SmallestBudget, budget * 3 / 4) : 0;
}

std::u16string ShownAsOneLine(std::u16string_view text)
{
    std::u16string shown;
    for (const std::u16string& piece : ShownCluster(text))
        shown += piece;
    return shown;
}

std::u16string ErrorBoxSpokenText(std::u16string_view shownText)
{
    std::u16string spoken(shownText);
    std::erase_if(spoken, [](char16_t unit) {
        return unit == LeftToRightMark || unit == FirstStrongIsolate || unit == PopDirectionalIsolate ||
               unit == ZeroWidthSpace;
    });
    return spoken;
}
