#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/error_message.h"

namespace {

// UTF-8, so that a failure shows the texts as they read.
std::string Utf8(std::u16string_view text)
{
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
        } else if (code < 0x10000) {
            utf8 += {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
                     static_cast<char>(0x80 | (code & 0x3F))};
        } else {
            utf8 += {static_cast<char>(0xF0 | code >> 18), static_cast<char>(0x80 | (code >> 12 & 0x3F)),
                     static_cast<char>(0x80 | (code >> 6 & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
        }
    }
    return utf8;
}

// A boundary between every two code units, as a segmentation that knows no
// cluster of several characters would hand in; the rules drop those inside
// a surrogate pair.
std::vector<std::size_t> EveryUnit(std::u16string_view text)
{
    std::vector<std::size_t> boundaries;
    for (std::size_t i = 1; i <= text.size(); ++i)
        boundaries.push_back(i);
    return boundaries;
}

std::string BoxText(std::u16string_view message)
{
    return Utf8(ErrorBoxText(message, EveryUnit(message)).Text);
}

struct TTextCase {
    const char16_t* Input;
    const char16_t* Expected;
};

void PrintTo(const TTextCase& textCase, std::ostream* out)
{
    *out << '"' << Utf8(textCase.Input) << '"';
}

class ErrorBoxTextTest : public testing::TestWithParam<TTextCase> {};

TEST_P(ErrorBoxTextTest, ShowsTheMessageSafelyWithAFullStopAfterCharactersAboveIt)
{
    EXPECT_EQ(BoxText(GetParam().Input), Utf8(GetParam().Expected));
}

// The quote as the box shows it: a bidi isolate after a left-to-right mark.
#define QUOTED(text) u"\u200e'\u2068" text u"\u2069'"

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    testing::Values(
        TTextCase{u"Ungültige Gleitkommaoperation", u"Ungültige Gleitkommaoperation."},
        TTextCase{u"'abc' ist kein gültiger Integerwert", QUOTED(u"abc") u" ist kein gültiger Integerwert."},
        TTextCase{u"ends in a digit 7", u"ends in a digit 7."}, TTextCase{u"ends in a quote'", u"ends in a quote'"},
        TTextCase{u"ends in an umlaut ä", u"ends in an umlaut ä."}, TTextCase{u"already ends.", u"already ends."},
        TTextCase{u"ends in a hyphen-", u"ends in a hyphen-"}, TTextCase{u"ends in a comma,", u"ends in a comma,"},
        TTextCase{u"ends in a blank ", u"ends in a blank "}, TTextCase{u"", u""},
        // The quote ends at the last "'"; one inside it is the user's.
        TTextCase{u"'a'b' ist kein", QUOTED(u"a'b") u" ist kein."}, TTextCase{u"'' ist", QUOTED(u"") u" ist."},
        TTextCase{u"'x", u"'x."},
        // Control characters show as pictures, wherever they stand.
        TTextCase{u"'1\n2\r\n\t\x7f\u0085\u2028\u2029\x01' is", QUOTED(u"1␊2␍␊␉␡␤␤␤␁") u" is."},
        TTextCase{u"line\nbreak", u"line␊break."},
        // Directional formatting shows as codes, so it cannot turn the sentence or close the isolate.
        TTextCase{u"'\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069\u200e\u200f\u061c' is",
                  QUOTED(u"<U+202A><U+202B><U+202C><U+202D><U+202E><U+2066><U+2067><U+2068><U+2069><U+200E><U+200F>"
                         u"<U+061C>") u" is."},
        TTextCase{u"'שלום' ist", QUOTED(u"שלום") u" ist."},
        // Characters that draw nothing show as codes, so that "1<U+FEFF>00" is not read as "100".
        TTextCase{u"'1\ufeff00' ist", QUOTED(u"1<U+FEFF>00") u" ist."},
        TTextCase{u"'1\u00ad0\u200b0' ist", QUOTED(u"1<U+00AD>0<U+200B>0") u" ist."},
        TTextCase{u"'1\u2060\u2061\u034f\ufe0f\U000e0041\u180e\u200c\u200d2' ist",
                  QUOTED(u"1<U+2060><U+2061><U+034F><U+FE0F><U+E0041><U+180E><U+200C><U+200D>2") u" ist."},
        TTextCase{u"'\u115f\u3164\uffa0\u17b4\U0001bca0\U0001d173\U000e0fff' ist",
                  QUOTED(u"<U+115F><U+3164><U+FFA0><U+17B4><U+1BCA0><U+1D173><U+E0FFF>") u" ist."},
        TTextCase{u"'\u0080\u009f' is", QUOTED(u"<U+0080><U+009F>") u" is."},
        // Spaces other than the blank show as codes, so that a no-break space does not read as the blank a count
        // may start with.
        TTextCase{u"'\u00a0250' ist", QUOTED(u"<U+00A0>250") u" ist."},
        TTextCase{u"' 1\u16802\u20003\u200a4\u202f5\u205f6\u3000' ist",
                  QUOTED(u" 1<U+1680>2<U+2000>3<U+200A>4<U+202F>5<U+205F>6<U+3000>") u" ist."},
        // Beside the ranges, and format characters that draw, stay as they are.
        TTextCase{u"'\u00ac\u00ae\u17b3\u17b6\u2070\ufff9\U0001d17b\U000e1000\u0600' ist",
                  QUOTED(u"\u00ac\u00ae\u17b3\u17b6\u2070\ufff9\U0001d17b\U000e1000\u0600") u" ist."}));

struct TSequenceCase {
    const char* Name;
    std::vector<std::u16string> Clusters;  // the quote's grapheme clusters
    const char16_t* Expected;              // the quote as shown
};

void PrintTo(const TSequenceCase& sequenceCase, std::ostream* out)
{
    *out << sequenceCase.Name;
}

// Characters that draw nothing by themselves draw as typed where they belong
// to the character before them in its cluster, and stay codes everywhere
// else.
class ErrorBoxSequenceTest : public testing::TestWithParam<TSequenceCase> {};

TEST_P(ErrorBoxSequenceTest, DrawsSequencesAsTypedAndKeepsTheCodesElsewhere)
{
    std::u16string message = u"'";
    std::vector<std::size_t> boundaries{1};
    for (const std::u16string& cluster : GetParam().Clusters) {
        message += cluster;
        boundaries.push_back(message.size());
    }
    message += u"' ist";
    for (std::size_t i = boundaries.back() + 1; i <= message.size(); ++i)
        boundaries.push_back(i);
    EXPECT_EQ(Utf8(ErrorBoxText(message, boundaries).Text),
              Utf8(std::u16string(u"\u200e'\u2068") + GetParam().Expected + u"\u2069' ist."));
}

// The flag of Scotland: the black flag, the tags "gbsct" and the cancel tag.
#define SCOTLAND u"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"

INSTANTIATE_TEST_SUITE_P(
    Sequences, ErrorBoxSequenceTest,
    testing::Values(
        TSequenceCase{
            "family", {u"\U0001F468\u200d\U0001F469\u200d\U0001F467"}, u"\U0001F468\u200d\U0001F469\u200d\U0001F467"},
        TSequenceCase{"technologist with a skin tone",
                      {u"\U0001F9D1\U0001F3FD\u200d\U0001F4BB"},
                      u"\U0001F9D1\U0001F3FD\u200d\U0001F4BB"},
        TSequenceCase{"rainbow flag", {u"\U0001F3F3\ufe0f\u200d\U0001F308"}, u"\U0001F3F3\ufe0f\u200d\U0001F308"},
        TSequenceCase{"red heart", {u"\u2764\ufe0f"}, u"\u2764\ufe0f"},
        TSequenceCase{"heart as text", {u"\u2764\ufe0e"}, u"\u2764\ufe0e"},
        TSequenceCase{"keycap", {u"1\ufe0f\u20e3"}, u"1\ufe0f\u20e3"},
        TSequenceCase{"flag of Scotland", {SCOTLAND}, SCOTLAND},
        TSequenceCase{"Persian word", {u"م", u"ی\u200c", u"خ", u"و", u"ا", u"ه", u"م"}, u"می\u200cخواهم"},
        TSequenceCase{"joiner between Arabic letters", {u"ل\u200d", u"ا"}, u"ل\u200dا"},
        // Where a character could hide or fake something, its code stays.
        TSequenceCase{"joiner between digits", {u"1\u200d", u"0", u"0"}, u"1<U+200D>00"},
        TSequenceCase{"byte order mark alone", {u"\ufeff"}, u"<U+FEFF>"},
        TSequenceCase{"non-joiner at the end", {u"a\u200c"}, u"a<U+200C>"},
        TSequenceCase{"non-joiner at the end of a Persian word", {u"م", u"ی\u200c"}, u"می<U+200C>"},
        TSequenceCase{"non-joiner between Latin letters", {u"a\u200c", u"b"}, u"a<U+200C>b"},
        TSequenceCase{"non-joiner between two scripts", {u"ی\u200c", u"ܐ"}, u"ی<U+200C>ܐ"},
        TSequenceCase{"non-joiner before a blank", {u"ی\u200c", u" ", u"خ"}, u"ی<U+200C> خ"},
        TSequenceCase{"joiner after an emoji at the end", {u"\U0001F468\u200d"}, u"\U0001F468<U+200D>"},
        TSequenceCase{
            "two joiners", {u"\U0001F468\u200d\u200d", u"\U0001F469"}, u"\U0001F468<U+200D><U+200D>\U0001F469"},
        TSequenceCase{"joiner before a digit", {u"\U0001F468\u200d1"}, u"\U0001F468<U+200D>1"},
        TSequenceCase{"selector after a digit", {u"1\ufe0f"}, u"1<U+FE0F>"},
        TSequenceCase{"selector after a selector", {u"\u2764\ufe0f\ufe0f"}, u"\u2764\ufe0f<U+FE0F>"},
        TSequenceCase{
            "flag tags without their cancel tag", {u"\U0001F3F4\U000E0067\U000E0062"}, u"\U0001F3F4<U+E0067><U+E0062>"},
        TSequenceCase{"capital tags", {u"\U0001F3F4\U000E0041\U000E007F"}, u"\U0001F3F4<U+E0041><U+E007F>"},
        TSequenceCase{"tags after a letter", {u"a\U000E0067\U000E007F"}, u"a<U+E0067><U+E007F>"},
        // A segmentation that knows no such cluster (a browser without one)
        // leaves the codes.
        TSequenceCase{"heart split by the segmentation", {u"\u2764", u"\ufe0f"}, u"\u2764<U+FE0F>"}));

// A surrogate without its partner cannot be written in UTF-8: it comes from
// a clipboard into an edit and shows as its code.
TEST(ErrorBoxTextTest, ShowsALoneSurrogateAsItsCode)
{
    const std::u16string message = u"'1" + std::u16string(1, 0xD83C) + u"2" + std::u16string(1, 0xDF81) +
                                   u"\U0001F381" + std::u16string(1, 0xDBFF) + u"' ist";
    EXPECT_EQ(BoxText(message), Utf8(QUOTED(u"1<U+D83C>2<U+DF81>🎁<U+DBFF>") u" ist."));
}

// What a screen reader speaks: the text as the user reads it, codes and
// pictures included, without the quote's isolation or the box's break chances.
TEST(ErrorBoxSpokenTextTest, LeavesOutTheMarksTheBoxAddsAndKeepsTheUsersCharactersAsShown)
{
    const std::u16string message = u"'1\u200b\u2068\n2' ist kein gültiger Integerwert";
    std::u16string wrapped = ErrorBoxText(message, EveryUnit(message)).Text;
    wrapped.insert(wrapped.find(u'2'), 1, ZeroWidthSpace);
    EXPECT_EQ(Utf8(ErrorBoxSpokenText(wrapped)), "'1<U+200B><U+2068>␊2' ist kein gültiger Integerwert.");
    EXPECT_EQ(Utf8(ErrorBoxSpokenText(u"Ungültige Gleitkommaoperation.")), "Ungültige Gleitkommaoperation.");
}

struct TLongCase {
    const char16_t* Unit;  // one grapheme cluster
    const char16_t* ShownUnit;
    std::size_t Head;  // units kept before the ellipsis
    std::size_t Tail;  // and after it
};

void PrintTo(const TLongCase& longCase, std::ostream* out)
{
    *out << '"' << Utf8(longCase.Unit) << '"';
}

std::u16string Repeated(std::u16string_view text, std::size_t count)
{
    std::u16string repeated;
    for (std::size_t i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

// A rejected text of the longest length an edit takes, made of one character
// repeated: of each UTF-8 length, with a combining mark, as a control
// character and as a code that shows as several.
class LongErrorBoxTextTest : public testing::TestWithParam<TLongCase> {};

TEST_P(LongErrorBoxTextTest, ShowsTheStartAndTheEndAroundAnEllipsisCutBetweenCharacters)
{
    const std::u16string_view unit = GetParam().Unit;
    const std::u16string_view shownUnit = GetParam().ShownUnit;
    const std::u16string_view suffix = u"' ist kein gültiger Integerwert";  // 31 code points
    const std::size_t count = 32767 / unit.size();
    const std::u16string message = u"'" + Repeated(unit, count) + std::u16string(suffix);
    std::vector<std::size_t> boundaries;
    for (std::size_t i = 0; i <= count; ++i)
        boundaries.push_back(1 + i * unit.size());
    for (std::size_t i = 1 + count * unit.size(); i < message.size(); ++i)
        boundaries.push_back(i + 1);

    const std::u16string expected = u"\u200e'\u2068" + Repeated(shownUnit, GetParam().Head) + u"…" +
                                    Repeated(shownUnit, GetParam().Tail) + u"\u2069" + std::u16string(suffix) + u".";
    EXPECT_EQ(Utf8(ErrorBoxText(message, boundaries).Text), Utf8(expected));
}

INSTANTIATE_TEST_SUITE_P(Characters, LongErrorBoxTextTest,
                         testing::Values(TLongCase{u"9", u"9", 127, 96}, TLongCase{u"ä", u"ä", 127, 96},
                                         TLongCase{u"€", u"€", 127, 96}, TLongCase{u"🎁", u"🎁", 127, 96},
                                         TLongCase{u"e\u0301", u"e\u0301", 63, 48}, TLongCase{u"\n", u"␊", 127, 96},
                                         TLongCase{u"\u202e", u"<U+202E>", 15, 12}));

TEST(ErrorBoxTextBudgetTest, AMessageOfTheBudgetStaysWholeAndOneMoreIsShortenedToTheBudget)
{
    const std::u16string whole = Repeated(u"ü", ErrorBoxTextBudget - 1) + u"-";
    EXPECT_EQ(BoxText(whole), Utf8(whole));

    const std::u16string longer = u"ü" + whole;
    EXPECT_EQ(BoxText(longer), Utf8(Repeated(u"ü", 128) + u"…" + Repeated(u"ü", 126) + u"-"));
}

TEST(ErrorBoxTextBudgetTest, AShorterBudgetIsAQuarterLessDownToFortyAndThenNone)
{
    std::vector<std::size_t> budgets;
    for (std::size_t budget = ShorterErrorBoxTextBudget(ErrorBoxTextBudget); budget != 0;
         budget = ShorterErrorBoxTextBudget(budget))
        budgets.push_back(budget);
    EXPECT_EQ(budgets, (std::vector<std::size_t>{192, 144, 108, 81, 60, 45, 40}));
}

struct TChanceCase {
    const char* Name;
    const char16_t* Message;
    std::vector<std::size_t> Boundaries;
    const char16_t* Expected;  // the text with "|" at each break chance
    std::size_t Budget = ErrorBoxTextBudget;
};

void PrintTo(const TChanceCase& chanceCase, std::ostream* out)
{
    *out << chanceCase.Name;
}

// Where a long run may wrap: between clusters as shown and around each code,
// so that a code wraps whole, as one character.
class ErrorBoxBreakChancesTest : public testing::TestWithParam<TChanceCase> {};

TEST_P(ErrorBoxBreakChancesTest, LieBetweenClustersAndAroundCodesButNeverInsideEither)
{
    const TErrorBoxText shown = ErrorBoxText(GetParam().Message, GetParam().Boundaries, GetParam().Budget);
    std::u16string marked = shown.Text;
    for (auto chance = shown.BreakChances.rbegin(); chance != shown.BreakChances.rend(); ++chance)
        marked.insert(*chance, 1, u'|');
    EXPECT_EQ(Utf8(marked), Utf8(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxBreakChancesTest,
                         testing::Values(TChanceCase{"codes",
                                                     u"'\u2066\u2066' ist",
                                                     {1, 2, 3, 4, 5, 6, 7, 8},
                                                     u"\u200e'\u2068|<U+2066>|<U+2066>\u2069|'| |i|s|t|."},
                                         // A cluster that holds a code: the code wraps as a piece of its own.
                                         TChanceCase{"cluster holding a code",
                                                     u"'e\u0301\u200dx' ist",
                                                     {1, 4, 5, 6, 7, 8, 9, 10},
                                                     u"\u200e'\u2068|e\u0301|<U+200D>|x\u2069|'| |i|s|t|."},
                                         // An emoji sequence wraps whole, as one character.
                                         TChanceCase{"emoji sequence",
                                                     u"'\U0001F468\u200d\U0001F469x' ist",
                                                     {1, 6, 7, 8, 9, 10, 11, 12},
                                                     u"\u200e'\u2068|\U0001F468\u200d\U0001F469|x\u2069|'| |i|s|t|."},
                                         // A boundary inside a surrogate pair is none; the quote's edges are
                                         // boundaries.
                                         TChanceCase{"pairs",
                                                     u"'\U0001F381\U0001F381' is",
                                                     {2, 3, 4, 6, 7, 8, 9},
                                                     u"\u200e'\u2068|\U0001F381|\U0001F381\u2069|'| |i|s|."},
                                         TChanceCase{
                                             "shortened",
                                             u"123456789abcdefghijk",
                                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                                             u"1|2|3|4|5|6|7|8|\u2026|e|f|g|h|i|j|k|.",
                                             16},
                                         // A quote of one cluster larger than the room before the ellipsis:
                                         // its start, cut between code points.
                                         TChanceCase{"one enormous cluster",
                                                     u"'e\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301' ist",
                                                     {1, 11, 12, 13, 14, 15, 16},
                                                     u"\u200e'\u2068|e\u0301\u0301\u0301|\u2026\u2069|'| |i|s|t|.",
                                                     10},
                                         // Its first character stays even where its code alone is larger.
                                         TChanceCase{"one enormous cluster after a code",
                                                     u"'\u00a0\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301' ist",
                                                     {1, 10, 11, 12, 13, 14, 15},
                                                     u"\u200e'\u2068|<U+00A0>|\u2026\u2069|'| |i|s|t|.",
                                                     10}));

// A letter with 480 combining marks, as one cluster, shows by its letter and
// as many of its marks as the head of a shortened quote holds.
TEST(ErrorBoxTextBudgetTest, AQuoteOfOneClusterLargerThanTheBudgetShowsItsStart)
{
    const std::u16string message = u"'a" + Repeated(u"\u0301", 480) + u"' ist kein gültiger Integerwert";
    const std::vector<std::size_t> boundaries{1, 482, message.size()};
    EXPECT_EQ(Utf8(ErrorBoxText(message, boundaries).Text),
              Utf8(u"\u200e'\u2068a" + Repeated(u"\u0301", 126) + u"\u2026\u2069' ist kein gültiger Integerwert."));
}

}  // namespace
