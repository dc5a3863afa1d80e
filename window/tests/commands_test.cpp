/*
 * Checks the start command through the text it returns, the errors it throws and the global
 * SimulationState it updates, and checks the choice of decimal separator by itself. The fixture
 * resets that state before each of its tests, so none depends on an earlier run. Frequencies are
 * matched by pattern or against the recorded hit count, not against fixed values.
 */
#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "simulation/simulation.h"
#include "window/commands.h"

namespace {

class StartCommandTest : public testing::Test {
protected:
    void SetUp() override { SimulationState = TSimulationState{}; }
};

TEST_F(StartCommandTest, TheInitialCountShowsAFrequencyInHundredths)
{
    const std::string shown = RunStartCommand("100", ",");
    // The last decimal must not be 0: "0,5" and "0,07" match, "0,50" does not.
    EXPECT_TRUE(std::regex_match(shown, std::regex("0|1|0,[0-9]?[1-9]"))) << shown;
    EXPECT_EQ(SimulationState.TrialCount, 100);
    // The text stands for this run's hits in hundredths.
    std::string dotted = shown;
    // std::stod reads a full stop in the default C locale and would stop at the comma.
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    // Rounding absorbs the binary error: 0.29 * 100 comes out just below 29 and must still equal
    // 29 hits.
    EXPECT_EQ(std::lround(std::stod(dotted) * 100), SimulationState.HitCount) << shown;
}

TEST_F(StartCommandTest, TheResultUsesTheGivenSeparator)
{
    const std::string shown = RunStartCommand("1000", ".");
    EXPECT_TRUE(std::regex_match(shown, std::regex("0\\.[0-9]{1,3}"))) << shown;
    // The Arabic separator, with the digits the description gives.
    const std::string arabic = RunStartCommand("1000", "\u066B");
    EXPECT_TRUE(std::regex_match(arabic, std::regex("0\u066B[0-9]{1,3}"))) << arabic;
}

struct TSeparatorRow {
    const char* Name;
    std::u16string Locale;
    std::string Shown;
};

TEST(DecimalSeparatorFrom, KeepsOneCharacterOtherThanAControlElseAFullStop)
{
    // Length counts in characters, not UTF-16 units: U+1F381 takes two units and is kept, while
    // "ab", also two units, and a lone surrogate fall back to the full stop.
    const TSeparatorRow rows[] = {
        {"comma", u",", ","},
        {"full stop", u".", "."},
        {"Arabic", u"\u066B", "\u066B"},
        {"outside the BMP", u"\U0001F381", "\U0001F381"},
        {"not read", u"", "."},
        {"longer", u"\u066B\u066B", "."},
        {"two letters", u"ab", "."},
        {"a control", u"\t", "."},
        {"a C1 control", u"\u0085", "."},
        {"half a pair", u"\xD83C", "."},
        {"the other half", u"\xDF81", "."},
    };
    for (const auto& [name, locale, shown] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DecimalSeparatorFrom(locale), shown);
    }
}

TEST_F(StartCommandTest, ARejectedCountChangesNothingButTheHitCount)
{
    RunStartCommand("10", ",");
    // A marker no run left behind, so the 0 expected after the first rejected text shows that the
    // command cleared the count itself.
    SimulationState.HitCount = 7;
    const double frequency = SimulationState.RelativeFrequency;

    // A trailing space is rejected, though the leading spaces tried after the loop are accepted;
    // 2147483648 is one above the largest 32-bit signed integer.
    for (const char* text : {"", "250 ", "abc", "2147483648"}) {
        SCOPED_TRACE(text);
        try {
            RunStartCommand(text, ",");
            // Does not throw, so the state checks below still run for this text.
            ADD_FAILURE() << "accepted";
        } catch (const platform::TConversionError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' ist kein gültiger Integerwert");
        }
        EXPECT_EQ(SimulationState.HitCount, 0);
        EXPECT_EQ(SimulationState.TrialCount, 10);
        EXPECT_EQ(SimulationState.RelativeFrequency, frequency);
    }
    EXPECT_FALSE(RunStartCommand("  250", ",").empty());
    EXPECT_EQ(SimulationState.TrialCount, 250);
}

TEST_F(StartCommandTest, AZeroCountRaisesTheInvalidOperationAndALaterRunWorks)
{
    RunStartCommand("20", ",");
    const double frequency = SimulationState.RelativeFrequency;

    // "0" converts to a number, so the error is of another type than for the unreadable texts
    // above.
    EXPECT_THROW(RunStartCommand("0", ","), platform::TInvalidOperationError);
    EXPECT_EQ(SimulationState.RelativeFrequency, frequency);

    // The $ marks hexadecimal: 1 * 16 + 15 = 31 trials, and TrialNumber ends one past the last of
    // them.
    RunStartCommand("$1F", ",");
    EXPECT_EQ(SimulationState.TrialCount, 31);
    EXPECT_EQ(SimulationState.TrialNumber, 32);
}

TEST_F(StartCommandTest, NegativeCountsShowZero)
{
    EXPECT_EQ(RunStartCommand("-3", ","), "0");
    // The lowest 32-bit signed integer is still a readable count, unlike its positive counterpart
    // 2147483648.
    EXPECT_EQ(RunStartCommand("-2147483648", ","), "0");
}

}  // namespace
