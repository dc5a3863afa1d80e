/*
 * Checks the text rules behind the edits without opening a window: how much of an arriving text is
 * taken, where the edges of characters lie, how a drop is judged and which keys insert text. An
 * arrival row passes through Clusters, which supplies the character boundaries a text library
 * would give, and on to Arrival. The range and text that come back are applied to the held text
 * and compared with the row's expectation. Offsets count UTF-16 units, so one character can span
 * several of them.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/edit_input.h"

namespace {

// Two units, the surrogates D83C and DF81, so a cut by units could fall inside it.
const std::u16string Present = u"\U0001F381";
// Also two units for one character, but without surrogates: a check for pairs alone would wrongly
// part the letter from its accent.
const std::u16string Accented = u"e\u0301";
// A family: man, joiner, woman, joiner, girl; one character of 8 units.
const std::u16string Family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";

std::u16string Repeated(const std::u16string& text, std::size_t times)
{
    std::u16string repeated;
    for (std::size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

std::u16string Ones(std::size_t count)
{
    return std::u16string(count, u'1');
}

// The boundaries a text library finds in the texts of these tables: none
// inside a surrogate pair or a CR LF, none before a combining accent.
std::vector<std::size_t> Clusters(std::u16string_view text)
{
    // Offset 0 is left out of the result and the end of the text is included: "1" followed by a
    // present gives 1 and 3. An empty text gives the single boundary 0.
    std::vector<std::size_t> boundaries;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // A high surrogate directly before a low one. A lone surrogate fails one of the two range
        // checks and so stays a character of its own.
        const bool pair = text[i - 1] >= 0xD800 && text[i - 1] < 0xDC00 && text[i] >= 0xDC00 && text[i] < 0xE000;
        const bool crLf = text[i - 1] == u'\r' && text[i] == u'\n';
        if (!pair && !crLf && text[i] != u'\u0301')
            boundaries.push_back(i);
    }
    // Added outside the loop, which stops before the size, so that the last character has an end
    // as well.
    boundaries.push_back(text.size());
    return boundaries;
}

// One arrival: Inserted replaces the units from Start to End of Held, and After is the whole text
// expected in the edit afterwards.
struct TArrivalRow {
    const char* Name;
    TEditKind Kind;
    TEntry Entry;
    std::u16string Held;
    // Given as a caller might pass it: Start may be greater than End, either may lie past the end
    // of Held, and both may fall inside a character. Arrival has to put them in order.
    std::size_t Start;
    std::size_t End;
    std::u16string Inserted;
    std::u16string After;
    // Where the row's text library segments the inserted text otherwise.
    std::optional<std::vector<std::size_t>> InsertedBoundaries = std::nullopt;
};

// GoogleTest finds this overload by the row's type, so it has to stay in the namespace of
// TArrivalRow. Without it a failure would print the row as raw bytes.
void PrintTo(const TArrivalRow& row, std::ostream* out)
{
    *out << row.Name;
}

class ArrivalTest : public testing::TestWithParam<TArrivalRow> {};

constexpr auto Single = TEditKind::SingleLine;
constexpr auto Memo = TEditKind::Memo;
constexpr auto Typed = TEntry::Typed;
constexpr auto Written = TEntry::Written;

const std::u16string Full = Ones(EditLimit);

// The limit is 32767, an odd number, so texts of two-unit characters stop one short of it: 16383
// presents take 32766 units and one more would need 32768. In the memo "1\r\n" counts 2, so 16383
// of them leave room for one more "1"; in a single line it counts 3, and 10922 of them come to
// 32766 as well. A text already over the limit takes nothing more, but is not shortened either.
INSTANTIATE_TEST_SUITE_P(
    Rows, ArrivalTest,
    testing::Values(
        // A single-line edit keeps a written text's first line.
        TArrivalRow{"CrLf", Single, Written, u"old", 0, 3, u"100\r\n", u"100"},
        TArrivalRow{"TwoLines", Single, Written, u"old", 0, 3, u"100\n200", u"100"},
        TArrivalRow{"Cr", Single, Written, u"old", 0, 3, u"100\r200", u"100"},
        TArrivalRow{"NextLine", Single, Written, u"old", 0, 3, u"100\u0085", u"100"},
        TArrivalRow{"LineSeparator", Single, Written, u"old", 0, 3, u"100\u2028200", u"100"},
        TArrivalRow{"ParagraphSeparator", Single, Written, u"old", 0, 3, u"100\u2029", u"100"},
        TArrivalRow{"FormFeed", Single, Written, u"old", 0, 3, u"100\f200", u"100"},
        TArrivalRow{"VerticalTab", Single, Written, u"old", 0, 3, u"100\v200", u"100"},
        TArrivalRow{"EmptyFirstLine", Single, Written, u"old", 0, 3, u"\n100", u""},
        TArrivalRow{"TabKept", Single, Written, u"old", 0, 3, u"1\t2", u"1\t2"},
        // What assistive technology pastes or inserts at the start of an empty count.
        TArrivalRow{"PastedTextOfTwoLines", Single, Written, u"", 0, 0, u"250\n999", u"250"},
        TArrivalRow{"PastedCrLf", Single, Written, u"", 0, 0, u"250\r\n999", u"250"},
        TArrivalRow{"PastedLineSeparator", Single, Written, u"", 0, 0, u"250\u2028999", u"250"},
        TArrivalRow{"InsertedIntoText", Single, Written, u"17", 1, 1, u"2\n3", u"127"},
        // Typed text arrives as it is, line breaks and all.
        TArrivalRow{"LineBreakTyped", Single, Typed, u"1", 1, 1, u"0\n2", u"10\n2"},
        TArrivalRow{"MemoKeepsLines", Memo, Written, u"", 0, 0, u"a\nb\r\nc", u"a\nb\r\nc"},
        TArrivalRow{"MemoKeepsFormFeedAndVerticalTab", Memo, Written, u"", 0, 0, u"a\fb\vc", u"a\fb\vc"},
        // The limit, cut between characters.
        TArrivalRow{"LongerThanTheLimit", Single, Written, u"", 0, 0, Ones(EditLimit) + u"2345", Full},
        TArrivalRow{"LimitAfterTheFirstLine", Single, Written, u"", 0, 0, Ones(40000) + u"\n2", Full},
        TArrivalRow{"PairsAtTheLimit", Single, Written, u"", 0, 0, Repeated(Present, 20000), Repeated(Present, 16383)},
        TArrivalRow{"MarksAtTheLimit", Memo, Written, u"", 0, 0, Repeated(Accented, 20000), Repeated(Accented, 16383)},
        TArrivalRow{"LoneSurrogateKept", Single, Written, u"", 0, 0,
                    u"1\xD83C"
                    u"0",
                    u"1\xD83C"
                    u"0"},
        TArrivalRow{"LoneSurrogateAtTheLimit", Single, Written, u"", 0, 0,
                    Ones(32766) + u"\xD83C"
                                  u"0",
                    Ones(32766) + u"\xD83C"},
        TArrivalRow{"PresentOneShort", Single, Typed, Ones(32766), 32766, 32766, Present, Ones(32766)},
        TArrivalRow{"PresentTwoShort", Memo, Typed, Ones(32765), 32765, 32765, Present, Ones(32765) + Present},
        TArrivalRow{"TwoPresentsThreeShort", Single, Typed, Ones(32764), 32764, 32764, Present + Present,
                    Ones(32764) + Present},
        TArrivalRow{"FamilySevenShort", Memo, Written, Ones(32760), 0, 0, Family, Ones(32760),
                    std::vector<std::size_t>{8}},
        TArrivalRow{"ReplacingMakesRoom", Memo, Written, Full, 0, 2, Present, Present + Full.substr(2)},
        TArrivalRow{"ReturnIntoAFullMemo", Memo, Typed, Full, 100, 100, u"\r", Full},
        TArrivalRow{"HeldOverTheLimit", Memo, Written, Ones(40000), 0, 0, u"2", Ones(40000)},
        // The memo stores a CR LF as one line break, and counts it so.
        TArrivalRow{"MemoCountsCrLfOnce", Memo, Written, u"", 0, 0, Repeated(u"1\r\n", 20000),
                    Repeated(u"1\r\n", 16383) + u"1"},
        TArrivalRow{"MemoLineFeeds", Memo, Written, u"", 0, 0, Ones(100) + std::u16string(40000, u'\n'),
                    Ones(100) + std::u16string(32667, u'\n')},
        TArrivalRow{"SingleLineCountsCrLfTwice", Single, Typed, u"", 0, 0, Repeated(u"1\r\n", 20000),
                    Repeated(u"1\r\n", 10922) + u"1"},
        // A text library that looks only at the units the rule reads.
        TArrivalRow{"BoundariesStopEarly", Memo, Written, u"", 0, 0, Ones(100000), Full,
                    Clusters(Ones(SegmentedUnits))},
        // Ranges move to the boundaries of the characters they fall into.
        TArrivalRow{"InsertionInsideAPairMovesBeforeIt", Memo, Written, Present + Present, 1, 1, u"1",
                    u"1" + Present + Present},
        TArrivalRow{"DeletingHalfAPairTakesAllOfIt", Single, Written, u"1" + Present + u"2", 2, 3, u"", u"12"},
        TArrivalRow{"ReversedRange", Single, Written, u"12345", 4, 1, u"x", u"1x5"},
        TArrivalRow{"RangePastTheEnd", Single, Written, u"12", 5, 9, u"3", u"123"}),
    [](const testing::TestParamInfo<TArrivalRow>& info) { return info.param.Name; });

TEST_P(ArrivalTest, TakesWholeCharactersUnderTheLimit)
{
    const TArrivalRow& row = GetParam();
    const std::vector<std::size_t> heldBoundaries = Clusters(row.Held);
    // The family needs boundaries of its own because Clusters knows nothing of joiners and would
    // split its 8 units into five characters.
    const std::vector<std::size_t> insertedBoundaries = row.InsertedBoundaries.value_or(Clusters(row.Inserted));
    const TEditChange change = Arrival(row.Kind, row.Entry, {row.Held, heldBoundaries}, row.Start, row.End,
                                       {row.Inserted, insertedBoundaries});
    // These two stop the test instead of merely noting a failure: substr throws when it starts
    // past the end, and a reversed range would repeat part of the held text below.
    ASSERT_LE(change.Start, change.End);
    ASSERT_LE(change.End, row.Held.size());
    // Applies the change as an edit would: the held text before the range, the new text, then the
    // held text after it.
    const std::u16string after = row.Held.substr(0, change.Start) + change.Text + row.Held.substr(change.End);
    // Compared as a bool because an equality check would print both texts, which can run to tens
    // of thousands of units. The two sizes are enough to tell a wrong cut.
    EXPECT_TRUE(after == row.After) << "arrived " << change.Text.size() << " units, leaving " << after.size();
}

TEST(CharacterBoundaries, AnOffsetInsideACharacterMovesToItsEdges)
{
    const std::u16string text = u"1" + Present + Accented;
    const std::vector<std::size_t> boundaries = Clusters(text);
    const TSegmentedText segmented{text, boundaries};
    // Start and end expected for the offsets 0 to 5. The present covers 1 to 3 and the accented
    // letter 3 to 5, so offset 2 moves to 1 or 3 and offset 4 to 3 or 5, while offsets on an edge
    // stay where they are.
    const std::vector<std::pair<std::size_t, std::size_t>> expected = {{0, 0}, {1, 1}, {1, 3}, {3, 3}, {3, 5}, {5, 5}};
    for (std::size_t offset = 0; offset < expected.size(); ++offset) {
        EXPECT_EQ(CharacterStart(segmented, offset), expected[offset].first) << offset;
        EXPECT_EQ(CharacterEnd(segmented, offset), expected[offset].second) << offset;
    }
    // An offset past the end is brought back to the size, here 5, in both directions.
    EXPECT_EQ(CharacterStart(segmented, 99), text.size());
    EXPECT_EQ(CharacterEnd(segmented, 99), text.size());
}

TEST(DropShare, APartIsTakenOnlyAsACopyAndNothingNever)
{
    // The first argument is the dragged text, the second what would arrive of it.
    EXPECT_EQ(ShareOf(u"250", u"250"), TDropShare::Whole);
    EXPECT_EQ(ShareOf(u"250\n9", u"250"), TDropShare::Part);
    EXPECT_EQ(ShareOf(u"250", u""), TDropShare::Nothing);
    // An empty text that arrives empty counts as whole, not as nothing, so equality has to be
    // decided before emptiness.
    EXPECT_EQ(ShareOf(u"", u""), TDropShare::Whole);
    // The second argument tells whether the drop can be a copy. Without a copy a part is refused,
    // since a move would let the source delete text that never arrived.
    EXPECT_TRUE(MayTake(TDropShare::Whole, false));
    EXPECT_TRUE(MayTake(TDropShare::Part, true));
    EXPECT_FALSE(MayTake(TDropShare::Part, false));
    EXPECT_FALSE(MayTake(TDropShare::Nothing, true));
}

struct TKeyRow {
    const char* Name;
    TEditKind Kind;
    // The flags after the character class are, in the order the rows use them, Ctrl, Alt and the
    // Return key itself. The last one is what tells Return from Ctrl+M, as both carry "\r".
    TKeyText Key;
    bool Inserts;
};

void PrintTo(const TKeyRow& row, std::ostream* out)
{
    *out << row.Name;
}

class TypedKeyTest : public testing::TestWithParam<TKeyRow> {};

constexpr auto Printable = TCharacterClass::Printable;
constexpr auto Unprintable = TCharacterClass::Unprintable;

// The class alone does not decide: a present and a lone surrogate are both passed as unprintable,
// yet the pair is inserted and the half is not. Ctrl blocks a printable character unless Alt is
// held too, but it blocks neither a format character nor Return in the memo. Tab and Return insert
// in the memo and not in a single line.
INSTANTIATE_TEST_SUITE_P(
    Rows, TypedKeyTest,
    testing::Values(TKeyRow{"Letter", Single, {u"a", Printable}, true},
                    TKeyRow{"ShiftedLetter", Single, {u"A", Printable}, true},
                    TKeyRow{"CtrlLetter", Single, {u"a", Printable, true}, false},
                    TKeyRow{"CtrlShiftLetter", Memo, {u"A", Printable, true}, false},
                    // AltGr arrives as Ctrl+Alt on some systems.
                    TKeyRow{"CtrlAltAt", Single, {u"@", Printable, true, true}, true},
                    TKeyRow{"JoinerWithCtrlShift", Single, {u"\u200D", TCharacterClass::Format, true}, true},
                    TKeyRow{"PrivateUse", Single, {u"\uE000", TCharacterClass::PrivateUse}, true},
                    TKeyRow{"PairOutsideThePlane", Single, {Present, Unprintable}, true},
                    TKeyRow{"LoneSurrogate", Single, {u"\xD83C", Unprintable}, false},
                    TKeyRow{"NoText", Memo, {u"", Printable}, false},
                    TKeyRow{"Escape", Memo, {u"\x1B", Unprintable}, false},
                    TKeyRow{"TabInTheMemo", Memo, {u"\t", Unprintable}, true},
                    TKeyRow{"TabInALine", Single, {u"\t", Unprintable}, false},
                    TKeyRow{"ReturnInTheMemo", Memo, {u"\r", Unprintable, true, false, true}, true},
                    TKeyRow{"ReturnInALine", Single, {u"\r", Unprintable, false, false, true}, false},
                    TKeyRow{"CtrlMInTheMemo", Memo, {u"\r", Unprintable, true}, false}),
    [](const testing::TestParamInfo<TKeyRow>& info) { return info.param.Name; });

TEST_P(TypedKeyTest, InsertsByTheClassicRule)
{
    EXPECT_EQ(InsertsTypedText(GetParam().Kind, GetParam().Key), GetParam().Inserts);
}

}  // namespace
