#include "app/application_title.h"
#include "app/error_message.h"

#include <gtest/gtest.h>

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
                    TextCase{"ends in an umlaut ä", "ends in an umlaut ä."},
                    TextCase{"already ends.", "already ends."},
                    TextCase{"ends in a hyphen-", "ends in a hyphen-"},
                    TextCase{"ends in a comma,", "ends in a comma,"},
                    TextCase{"ends in a blank ", "ends in a blank "},
                    TextCase{"", ""}));

class ApplicationTitleTest : public testing::TestWithParam<TextCase> {};

TEST_P(ApplicationTitleTest, IsTheFileNameUpToItsFirstDotInLowerCaseAfterTheFirstLetter)
{
    EXPECT_EQ(ApplicationTitle(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleTest,
    testing::Values(TextCase{"/usr/bin/geschenk-simulation", "geschenk-simulation"},
                    TextCase{"geschenk-simulation", "geschenk-simulation"},
                    TextCase{"/opt/Geschenk-Simulation.Release.bin", "Geschenk-simulation"},
                    TextCase{"/home/user.name/bin/PROG", "Prog"},
                    TextCase{"/usr/bin/.hidden", ""}));

}  // namespace
