#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "app/application_title.h"
#include "app/error_message.h"

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

void PrintTo(const TextCase& textCase, std::ostream* out)
{
    *out << '"' << textCase.input << '"';
}

class ErrorBoxTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ErrorBoxTextTest, ShowsTheMessageSafelyWithAFullStopAfterCharactersAboveIt)
{
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(GetParam().input)).toStdString(), GetParam().expected);
}

// The quote as the box shows it: a bidi isolate after a left-to-right mark.
#define QUOTED(text) "\u200e'\u2068" text "\u2069'"

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    testing::Values(
        TextCase{"Ungültige Gleitkommaoperation", "Ungültige Gleitkommaoperation."},
        TextCase{"'abc' ist kein gültiger Integerwert", QUOTED("abc") " ist kein gültiger Integerwert."},
        TextCase{"ends in a digit 7", "ends in a digit 7."}, TextCase{"ends in a quote'", "ends in a quote'"},
        TextCase{"ends in an umlaut ä", "ends in an umlaut ä."}, TextCase{"already ends.", "already ends."},
        TextCase{"ends in a hyphen-", "ends in a hyphen-"}, TextCase{"ends in a comma,", "ends in a comma,"},
        TextCase{"ends in a blank ", "ends in a blank "}, TextCase{"", ""},
        // The quote ends at the last "'"; one inside it is the user's.
        TextCase{"'a'b' ist kein", QUOTED("a'b") " ist kein."}, TextCase{"'' ist", QUOTED("") " ist."},
        TextCase{"'x", "'x."},
        // Control characters show as pictures, wherever they stand.
        TextCase{"'1\n2\r\n\t\x7f\u0085\u2028\u2029\x01' is", QUOTED("1␊2␍␊␉␡␤␤␤␁") " is."},
        TextCase{"line\nbreak", "line␊break."},
        // Directional formatting shows as codes, so it cannot turn the sentence or close the isolate.
        TextCase{"'\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069\u200e\u200f\u061c' is",
                 QUOTED("<U+202A><U+202B><U+202C><U+202D><U+202E><U+2066><U+2067><U+2068><U+2069><U+200E><U+200F>"
                        "<U+061C>") " is."},
        TextCase{"'שלום' ist", QUOTED("שלום") " ist."},
        TextCase{"'\u200b\u200d' ist", QUOTED("\u200b\u200d") " ist."}));

struct LongCase {
    const char* unit;
    const char* shownUnit;
    qsizetype head;  // units kept before the ellipsis
    qsizetype tail;  // and after it
};

void PrintTo(const LongCase& longCase, std::ostream* out)
{
    *out << '"' << longCase.unit << '"';
}

// A rejected text of the longest length an edit takes, made of one character
// repeated: of each UTF-8 length, with a combining mark, as a control
// character and as a code that shows as several.
class LongErrorBoxTextTest : public testing::TestWithParam<LongCase> {};

TEST_P(LongErrorBoxTextTest, ShowsTheStartAndTheEndAroundAnEllipsisCutBetweenCharacters)
{
    const QString unit = QString::fromUtf8(GetParam().unit);
    const QString shownUnit = QString::fromUtf8(GetParam().shownUnit);
    const QString suffix = QStringLiteral("' ist kein gültiger Integerwert");  // 31 code points
    const QString message = QLatin1Char('\'') + unit.repeated(32767 / unit.size()) + suffix;

    const QString expected = QStringLiteral("\u200e'\u2068") + shownUnit.repeated(GetParam().head) +
                             QStringLiteral("…") + shownUnit.repeated(GetParam().tail) + QChar(0x2069) + suffix +
                             QLatin1Char('.');
    EXPECT_EQ(ErrorBoxText(message).toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Characters, LongErrorBoxTextTest,
                         testing::Values(LongCase{"9", "9", 127, 96}, LongCase{"ä", "ä", 127, 96},
                                         LongCase{"€", "€", 127, 96}, LongCase{"🎁", "🎁", 127, 96},
                                         LongCase{"e\u0301", "e\u0301", 63, 48}, LongCase{"\n", "␊", 127, 96},
                                         LongCase{"\u202e", "<U+202E>", 15, 12}));

TEST(ErrorBoxTextBudgetTest, AMessageOfTheBudgetStaysWholeAndOneMoreIsShortenedToTheBudget)
{
    const QString whole = QStringLiteral("ü").repeated(ErrorBoxTextBudget - 1) + QLatin1Char('-');
    EXPECT_EQ(ErrorBoxText(whole).toStdString(), whole.toStdString());

    const QString longer = QStringLiteral("ü") + whole;
    EXPECT_EQ(ErrorBoxText(longer).toStdString(),
              (QStringLiteral("ü").repeated(128) + QStringLiteral("…") + QStringLiteral("ü").repeated(126) + "-")
                  .toStdString());
}

class ApplicationTitleTest : public testing::TestWithParam<TextCase> {};

TEST_P(ApplicationTitleTest, IsTheFileNameUpToItsFirstDotInLowerCaseAfterTheFirstLetter)
{
    EXPECT_EQ(ApplicationTitle(QString::fromUtf8(GetParam().input)).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, ApplicationTitleTest,
                         testing::Values(TextCase{"/usr/bin/geschenk-simulation", "geschenk-simulation"},
                                         TextCase{"geschenk-simulation", "geschenk-simulation"},
                                         TextCase{"/opt/Geschenk-Simulation.Release.bin", "Geschenk-simulation"},
                                         TextCase{"/home/user.name/bin/PROG", "Prog"},
                                         TextCase{"/opt/GRÜNE_ÄPFEL.bin", "Grüne_äpfel"},
                                         TextCase{"/opt/ÄPFEL", "Äpfel"}, TextCase{"/opt/🎁GESCHENK", "🎁geschenk"},
                                         TextCase{"/usr/bin/.hidden", ""}));

}  // namespace
