#include "window/commands.h"

#include <gtest/gtest.h>

#include <climits>
#include <regex>

#include "platform/errors.h"
#include "simulation/simulation.h"

namespace {

class StartCommandTest : public testing::Test {
protected:
    void SetUp() override { SimulationState = TSimulationState{}; }
};

TEST_F(StartCommandTest, TheInitialCountShowsAFrequencyInHundredths)
{
    const std::string shown = RunStartCommand("100", ',');
    EXPECT_TRUE(std::regex_match(shown, std::regex("0|1|0,[0-9]{1,2}"))) << shown;
    EXPECT_EQ(SimulationState.TrialCount, 100);
    EXPECT_EQ(shown, FormatFrequency(SimulationState.RelativeFrequency, ','));
}

TEST_F(StartCommandTest, TheSeparatorFollowsTheLocale)
{
    const std::string shown = RunStartCommand("1000", '.');
    EXPECT_TRUE(std::regex_match(shown, std::regex("0\\.[0-9]{1,3}"))) << shown;
}

TEST_F(StartCommandTest, ARejectedCountChangesNothingButTheHitCount)
{
    RunStartCommand("10", ',');
    SimulationState.HitCount = 7;
    const double frequency = SimulationState.RelativeFrequency;

    for (const char* text : {"", "250 ", "abc", "2147483648"}) {
        SCOPED_TRACE(text);
        try {
            RunStartCommand(text, ',');
            ADD_FAILURE() << "accepted";
        } catch (const platform::TConversionError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' ist kein gültiger Integerwert");
        }
        EXPECT_EQ(SimulationState.HitCount, 0);
        EXPECT_EQ(SimulationState.TrialCount, 10);
        EXPECT_EQ(SimulationState.RelativeFrequency, frequency);
    }
    EXPECT_FALSE(RunStartCommand("  250", ',').empty());
    EXPECT_EQ(SimulationState.TrialCount, 250);
}

TEST_F(StartCommandTest, AZeroCountRaisesTheInvalidOperationAndALaterRunWorks)
{
    RunStartCommand("20", ',');
    const double frequency = SimulationState.RelativeFrequency;

    EXPECT_THROW(RunStartCommand("0", ','), platform::TInvalidOperationError);
    EXPECT_EQ(SimulationState.RelativeFrequency, frequency);

    RunStartCommand("$1F", ',');
    EXPECT_EQ(SimulationState.TrialCount, 31);
    EXPECT_EQ(SimulationState.TrialNumber, 32);
}

TEST_F(StartCommandTest, NegativeCountsShowZero)
{
    EXPECT_EQ(RunStartCommand("-3", ','), "0");
    EXPECT_EQ(RunStartCommand("-2147483648", ','), "0");
}

TEST(ParseTrialCount, TakesTheWholeThirtyTwoBitRange)
{
    EXPECT_EQ(ParseTrialCount("2147483647"), INT_MAX);
    EXPECT_EQ(ParseTrialCount("-2147483648"), INT_MIN);
    EXPECT_THROW(ParseTrialCount("2147483648"), platform::TConversionError);
}

TEST(FormatFrequency, ShowsTheQuotientsOfARun)
{
    EXPECT_EQ(FormatFrequency(63 / 100.0, ','), "0,63");
    EXPECT_EQ(FormatFrequency(63 / 100.0, '.'), "0.63");
    EXPECT_EQ(FormatFrequency(2 / 3.0, ','), "0,666666666666667");
    EXPECT_EQ(FormatFrequency(1 / 30000.0, ','), "3,33333333333333E-5");
}

}  // namespace
