/*
 * Drives single trials and whole runs and checks what they leave in the global SimulationState.
 * Every test starts from a blank state and a fixed seed, so its draws are the same each time.
 * Tests of one trial call RunTrial directly; tests of a run go through StartRun, which sets the
 * two input fields and then calls RunSimulation. Where a test needs a certain outcome, it tries
 * seeds upwards from 1 until the state shows it.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/random.h"
#include "simulation/simulation.h"
#include "testing/own_presents.h"
#include "testing/statistics.h"

namespace {

class SimulationTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The state is global and would otherwise carry the last test's trial into this one.
        SimulationState = TSimulationState{};
        platform::SeedRandom(1234);
    }

    // What the Start command does before a run.
    static void StartRun(std::int32_t trialCount)
    {
        // Only the hit and trial counts are set, so whatever else differs after the call was
        // written by the run itself.
        SimulationState.HitCount = 0;
        SimulationState.TrialCount = trialCount;
        RunSimulation();
    }

    // Holds after a lone trial and after a run alike, since a run leaves the fields of its last
    // trial behind.
    static void ExpectStateAfterTrial()
    {
        const auto& s = SimulationState;
        std::int32_t sorted[PersonCount];
        std::copy(std::begin(s.GiftOf), std::end(s.GiftOf), sorted);
        std::sort(std::begin(sorted), std::end(sorted));
        std::int32_t expected[PersonCount];
        std::iota(std::begin(expected), std::end(expected), 1);
        EXPECT_TRUE(std::equal(std::begin(sorted), std::end(sorted), std::begin(expected)))
            << "GiftOf is not a permutation of 1..20";
        EXPECT_TRUE(std::all_of(std::begin(s.Taken), std::end(s.Taken), [](bool taken) { return taken; }));
        // Both counters count persons from 1 and end one past the last: 21 for 20 persons.
        EXPECT_EQ(s.NextPerson, PersonCount + 1);
        EXPECT_EQ(s.Person, PersonCount + 1);
        // A trial ends with the draw that serves the last person, so the last lot drawn is that
        // person's present.
        EXPECT_EQ(s.Lot, s.GiftOf[PersonCount - 1]) << "the last draw completes the permutation";
        EXPECT_EQ(s.OwnGiftFound, OwnPresentCount() > 0);
    }
};

TEST_F(SimulationTest, EveryTrialHandsOutAPermutation)
{
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        RunTrial();
        ExpectStateAfterTrial();
    }
}

TEST_F(SimulationTest, SeveralOwnPresentsInOneTrialCountOnce)
{
    // Find a seed whose first trial gives at least two people their own present.
    std::uint64_t seed = 0;
    do {
        platform::SeedRandom(++seed);
        RunTrial();
    } while (OwnPresentCount() < 2);

    // Seeding again makes the run's only trial the one just found; without it the run would go on
    // from later draws.
    platform::SeedRandom(seed);
    StartRun(1);
    EXPECT_GE(OwnPresentCount(), 2);
    EXPECT_EQ(SimulationState.HitCount, 1);
    EXPECT_EQ(SimulationState.RelativeFrequency, 1.0);
}

TEST_F(SimulationTest, OneTrialGivesZeroOrOne)
{
    StartRun(1);
    const auto& s = SimulationState;
    EXPECT_EQ(s.TrialNumber, 2);
    EXPECT_EQ(s.HitCount, s.OwnGiftFound ? 1 : 0);
    EXPECT_EQ(s.RelativeFrequency, s.OwnGiftFound ? 1.0 : 0.0);
    ExpectStateAfterTrial();
}

TEST_F(SimulationTest, ARunStoresItsHitsOverItsTrialsAsTheNearestDoubleOfTheExtendedQuotient)
{
    struct TCase {
        std::int32_t Trials;
        std::int32_t Hits;
        double Frequency;
    };
    const TCase cases[] = {
        {100, 63, 0.63},
        {3, 2, 0.66666666666666663},
        // Divided in double precision, the quotient would round to
        // 0.63473633284954045 instead.
        {2067, 1312, 0.63473633284954034},
    };
    for (const auto& [trials, hits, frequency] : cases) {
        SCOPED_TRACE(std::to_string(hits) + " / " + std::to_string(trials));
        // The first seed whose run of this length gives this many hits.
        std::uint64_t seed = 0;
        // StartRun clears the hits each time round, so a seed that misses leaves nothing behind
        // for the next.
        do {
            ASSERT_LT(seed, 100000U) << "no seed found";
            platform::SeedRandom(++seed);
            StartRun(trials);
        } while (SimulationState.HitCount != hits);

        // Compared exactly, because the two quotients named for 1312 / 2067 are neighbouring
        // doubles, which EXPECT_DOUBLE_EQ would take for equal.
        EXPECT_EQ(SimulationState.RelativeFrequency, frequency);
        EXPECT_EQ(SimulationState.TrialNumber, trials + 1);
        ExpectStateAfterTrial();
    }
}

TEST_F(SimulationTest, ZeroTrialsRaiseTheInvalidOperationAndKeepTheLastRun)
{
    StartRun(3);
    const TSimulationState before = SimulationState;

    try {
        StartRun(0);
        FAIL() << "no error";
    } catch (const platform::TInvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Ungültige Gleitkommaoperation");
    }
    // StartRun itself sets these two fields to 0 before the run fails; all others must be as the
    // three trials left them.
    TSimulationState expected = before;
    expected.HitCount = 0;
    expected.TrialCount = 0;
    EXPECT_EQ(std::memcmp(&SimulationState, &expected, sizeof expected), 0)
        << "a run without trials changed the trial fields or the frequency";

    StartRun(100);
    EXPECT_EQ(SimulationState.TrialNumber, 101);
    // Rounding takes away the error of the stored quotient, so that hits / 100 * 100 gives the
    // whole number of hits again.
    EXPECT_EQ(std::lround(SimulationState.RelativeFrequency * 100), SimulationState.HitCount);
}

TEST_F(SimulationTest, ZeroTrialsRightAfterStartLeaveTheFrequencyZero)
{
    EXPECT_THROW(StartRun(0), platform::TInvalidOperationError);
    EXPECT_EQ(SimulationState.RelativeFrequency, 0.0);
}

TEST_F(SimulationTest, ANegativeCountRunsNoTrialAndStoresNegativeZero)
{
    StartRun(2);
    const TSimulationState before = SimulationState;

    StartRun(-5);
    const auto& s = SimulationState;
    EXPECT_EQ(s.HitCount, 0);
    EXPECT_EQ(s.RelativeFrequency, 0.0);
    // 0 hits over -5 trials is -0.0, which compares equal to 0.0; only the sign bit tells them
    // apart.
    EXPECT_TRUE(std::signbit(s.RelativeFrequency));
    EXPECT_EQ(s.TrialNumber, before.TrialNumber);
    EXPECT_EQ(std::memcmp(s.GiftOf, before.GiftOf, sizeof s.GiftOf), 0);
    EXPECT_EQ(s.OwnGiftFound, before.OwnGiftFound);
}

TEST_F(SimulationTest, AMillionTrialsEstimateTheChanceOfAnOwnPresent)
{
    const double chance = ChanceOfAnOwnPresent(PersonCount);
    constexpr int Trials = 1'000'000;
    const double sigma = StandardErrorOfRate(chance, Trials);

    StartRun(Trials);
    EXPECT_EQ(SimulationState.TrialNumber, Trials + 1);
    // With a chance of about 0.632, sigma is about 0.00048, so the rate may be off by about
    // 0.0014.
    EXPECT_NEAR(SimulationState.RelativeFrequency, chance, 3 * sigma);
}

}  // namespace
