#include "app/application_title.h"
#include "app/error_message.h"

#include <gtest/gtest.h>

#include <string>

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

TEST_P(ErrorBoxTextTest, AppendsAFullStopAfterCharactersAboveIt)
{
    EXPECT_EQ(ErrorBoxText(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    testing::Values(TextCase{"Ungültige Gleitkommaoperation", "Ungültige Gleitkommaoperation."},
                    TextCase{"'abc' ist kein gültiger Integerwert", "'abc' ist kein gültiger Integerwert."},
                    TextCase{"ends in a digit 7", "ends in a digit 7."},
                    TextCase{"ends in a quote'", "ends in a quote'"},
                    TextCase{"ends in an umlaut ä", "ends in an umlaut ä."}, TextCase{"already ends.", "already ends."},
                    TextCase{"ends in a hyphen-", "ends in a hyphen-"},
                    TextCase{"ends in a comma,", "ends in a comma,"}, TextCase{"ends in a blank ", "ends in a blank "},
                    TextCase{"", ""}));

std::string Repeated(const std::string& unit, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += unit;
    return text;
}

// A character of each UTF-8 length, repeated in a rejected text of the
// longest length an edit takes.
class LongErrorBoxTextTest : public testing::TestWithParam<const char*> {};

TEST_P(LongErrorBoxTextTest, ShowsTheStartAndTheEndAroundAnEllipsisCutBetweenCharacters)
{
    const std::string unit = GetParam();
    const std::string suffix = "' ist kein gültiger Integerwert";  // 31 code points
    const std::string message = "'" + Repeated(unit, 32767) + suffix;

    const std::string expected = "'" + Repeated(unit, 127) + "…" + Repeated(unit, 96) + suffix + ".";
    EXPECT_EQ(ErrorBoxText(message), expected);
}

INSTANTIATE_TEST_SUITE_P(Characters, LongErrorBoxTextTest, testing::Values("9", "ä", "€", "🎁"));

TEST(ErrorBoxTextBudgetTest, AMessageOfTheBudgetStaysWholeAndOneMoreIsShortenedToTheBudget)
{
    const std::string whole = Repeated("ü", ErrorBoxTextBudget - 1) + "-";
    EXPECT_EQ(ErrorBoxText(whole), whole);

    const std::string longer = "ü" + whole;
    EXPECT_EQ(ErrorBoxText(longer), Repeated("ü", 128) + "…" + Repeated("ü", 126) + "-");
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
