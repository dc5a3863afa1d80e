#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "app/application_title.h"
#include "app/error_message.h"

namespace {

struct TTextCase {
    const char* Input;
    const char* Expected;
};

void PrintTo(const TTextCase& textCase, std::ostream* out)
{
    *out << '"' << textCase.Input << '"';
}

class ErrorBoxTextTest : public testing::TestWithParam<TTextCase> {};

TEST_P(ErrorBoxTextTest, ShowsTheMessageSafelyWithAFullStopAfterCharactersAboveIt)
{
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(GetParam().Input)).toStdString(), GetParam().Expected);
}

// The quote as the box shows it: a bidi isolate after a left-to-right mark.
#define QUOTED(text) "\u200e'\u2068" text "\u2069'"

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    testing::Values(
        TTextCase{"Ungültige Gleitkommaoperation", "Ungültige Gleitkommaoperation."},
        TTextCase{"'abc' ist kein gültiger Integerwert", QUOTED("abc") " ist kein gültiger Integerwert."},
        TTextCase{"ends in a digit 7", "ends in a digit 7."}, TTextCase{"ends in a quote'", "ends in a quote'"},
        TTextCase{"ends in an umlaut ä", "ends in an umlaut ä."}, TTextCase{"already ends.", "already ends."},
        TTextCase{"ends in a hyphen-", "ends in a hyphen-"}, TTextCase{"ends in a comma,", "ends in a comma,"},
        TTextCase{"ends in a blank ", "ends in a blank "}, TTextCase{"", ""},
        // The quote ends at the last "'"; one inside it is the user's.
        TTextCase{"'a'b' ist kein", QUOTED("a'b") " ist kein."}, TTextCase{"'' ist", QUOTED("") " ist."},
        TTextCase{"'x", "'x."},
        // Control characters show as pictures, wherever they stand.
        TTextCase{"'1\n2\r\n\t\x7f\u0085\u2028\u2029\x01' is", QUOTED("1␊2␍␊␉␡␤␤␤␁") " is."},
        TTextCase{"line\nbreak", "line␊break."},
        // Directional formatting shows as codes, so it cannot turn the sentence or close the isolate.
        TTextCase{"'\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069\u200e\u200f\u061c' is",
                  QUOTED("<U+202A><U+202B><U+202C><U+202D><U+202E><U+2066><U+2067><U+2068><U+2069><U+200E><U+200F>"
                         "<U+061C>") " is."},
        TTextCase{"'שלום' ist", QUOTED("שלום") " ist."},
        // Characters that draw nothing show as codes, so that "1<U+FEFF>00" is not read as "100".
        TTextCase{"'1\ufeff00' ist", QUOTED("1<U+FEFF>00") " ist."},
        TTextCase{"'1\u00ad0\u200b0' ist", QUOTED("1<U+00AD>0<U+200B>0") " ist."},
        TTextCase{"'1\u2060\u2061\u034f\ufe0f\U000e0041\u180e\u200c\u200d2' ist",
                  QUOTED("1<U+2060><U+2061><U+034F><U+FE0F><U+E0041><U+180E><U+200C><U+200D>2") " ist."},
        TTextCase{"'\u115f\u3164\uffa0\u17b4\U0001bca0\U0001d173\U000e0fff' ist",
                  QUOTED("<U+115F><U+3164><U+FFA0><U+17B4><U+1BCA0><U+1D173><U+E0FFF>") " ist."},
        TTextCase{"'\u0080\u009f' is", QUOTED("<U+0080><U+009F>") " is."},
        TTextCase{"'\u2764\ufe0f' is", QUOTED("\u2764<U+FE0F>") " is."},
        // Beside the ranges, and format characters that draw, stay as they are.
        TTextCase{"'\u00ac\u00ae\u17b3\u17b6\u2070\ufff9\U0001d17b\U000e1000\u0600' ist",
                  QUOTED("\u00ac\u00ae\u17b3\u17b6\u2070\ufff9\U0001d17b\U000e1000\u0600") " ist."}));

// A surrogate without its partner cannot be written in UTF-8: it comes from
// a clipboard into an edit and shows as its code.
TEST(ErrorBoxTextTest, ShowsALoneSurrogateAsItsCode)
{
    const QString message = QStringLiteral("'1") + QChar(0xD83C) + QStringLiteral("2") + QChar(0xDF81) +
                            QStringLiteral("\U0001F381") + QChar(0xDBFF) + QStringLiteral("' ist");
    EXPECT_EQ(ErrorBoxText(message).toStdString(), QUOTED("1<U+D83C>2<U+DF81>🎁<U+DBFF>") " ist.");
}

// What a screen reader speaks: the text as the user reads it, codes and
// pictures included, without the quote's isolation or the box's break chances.
TEST(ErrorBoxSpokenTextTest, LeavesOutTheMarksTheBoxAddsAndKeepsTheUsersCharactersAsShown)
{
    const QString shown = ErrorBoxText(QStringLiteral("'1\u200b\u2068\n2' ist kein gültiger Integerwert"));
    const QString wrapped = QString(shown).insert(shown.indexOf(u'2'), QChar(0x200B));
    EXPECT_EQ(ErrorBoxSpokenText(wrapped).toStdString(), "'1<U+200B><U+2068>␊2' ist kein gültiger Integerwert.");
    EXPECT_EQ(ErrorBoxSpokenText(QStringLiteral("Ungültige Gleitkommaoperation.")).toStdString(),
              "Ungültige Gleitkommaoperation.");
}

struct TLongCase {
    const char* Unit;
    const char* ShownUnit;
    qsizetype Head;  // units kept before the ellipsis
    qsizetype Tail;  // and after it
};

void PrintTo(const TLongCase& longCase, std::ostream* out)
{
    *out << '"' << longCase.Unit << '"';
}

// A rejected text of the longest length an edit takes, made of one character
// repeated: of each UTF-8 length, with a combining mark, as a control
// character and as a code that shows as several.
class LongErrorBoxTextTest : public testing::TestWithParam<TLongCase> {};

TEST_P(LongErrorBoxTextTest, ShowsTheStartAndTheEndAroundAnEllipsisCutBetweenCharacters)
{
    const QString unit = QString::fromUtf8(GetParam().Unit);
    const QString shownUnit = QString::fromUtf8(GetParam().ShownUnit);
    const QString suffix = QStringLiteral("' ist kein gültiger Integerwert");  // 31 code points
    const QString message = QLatin1Char('\'') + unit.repeated(32767 / unit.size()) + suffix;

    const QString expected = QStringLiteral("\u200e'\u2068") + shownUnit.repeated(GetParam().Head) +
                             QStringLiteral("…") + shownUnit.repeated(GetParam().Tail) + QChar(0x2069) + suffix +
                             QLatin1Char('.');
    EXPECT_EQ(ErrorBoxText(message).toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Characters, LongErrorBoxTextTest,
                         testing::Values(TLongCase{"9", "9", 127, 96}, TLongCase{"ä", "ä", 127, 96},
                                         TLongCase{"€", "€", 127, 96}, TLongCase{"🎁", "🎁", 127, 96},
                                         TLongCase{"e\u0301", "e\u0301", 63, 48}, TLongCase{"\n", "␊", 127, 96},
                                         TLongCase{"\u202e", "<U+202E>", 15, 12}));

TEST(ErrorBoxTextBudgetTest, AMessageOfTheBudgetStaysWholeAndOneMoreIsShortenedToTheBudget)
{
    const QString whole = QStringLiteral("ü").repeated(ErrorBoxTextBudget - 1) + QLatin1Char('-');
    EXPECT_EQ(ErrorBoxText(whole).toStdString(), whole.toStdString());

    const QString longer = QStringLiteral("ü") + whole;
    EXPECT_EQ(ErrorBoxText(longer).toStdString(),
              (QStringLiteral("ü").repeated(128) + QStringLiteral("…") + QStringLiteral("ü").repeated(126) + "-")
                  .toStdString());
}

class ApplicationTitleTest : public testing::TestWithParam<TTextCase> {};

TEST_P(ApplicationTitleTest, IsTheFileNameUpToItsFirstDotInLowerCaseAfterTheFirstLetter)
{
    EXPECT_EQ(ApplicationTitle(QString::fromUtf8(GetParam().Input)).toStdString(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleTest,
    testing::Values(TTextCase{"/usr/bin/geschenk-simulation", "geschenk-simulation"},
                    TTextCase{"geschenk-simulation", "geschenk-simulation"},
                    TTextCase{"/opt/Geschenk-Simulation.Release.bin", "Geschenk-simulation"},
                    TTextCase{"/home/user.name/bin/PROG", "Prog"}, TTextCase{"/opt/GRÜNE_ÄPFEL.bin", "Grüne_äpfel"},
                    TTextCase{"/opt/ÄPFEL", "Äpfel"}, TTextCase{"/opt/🎁GESCHENK", "🎁geschenk"},
                    TTextCase{"/usr/bin/.hidden", ""},
                    TTextCase{"C:/Program Files/Geschenk.Sim/GESCHENK-SIMULATION.EXE", "Geschenk-simulation"}));

#ifdef Q_OS_WIN
// Windows hands the program its path with its own separators.
INSTANTIATE_TEST_SUITE_P(WindowsPaths, ApplicationTitleTest,
                         testing::Values(TTextCase{"C:\\Program Files\\Geschenk.Sim\\geschenk-simulation.exe",
                                                   "geschenk-simulation"},
                                         TTextCase{"\\\\server\\share.d\\Simulation.exe", "Simulation"}));
#endif

}  // namespace
