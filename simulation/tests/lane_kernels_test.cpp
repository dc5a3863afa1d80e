/*
 * Holds each lane kernel to a slower model that counts hits on the same lanes, and checks what
 * surrounds the kernels: the byte-to-lot rule, the sharing of trials over lanes and the way
 * RunSimulation combines its parts. Lanes take their streams from the global generator, so a test
 * seeds it before PrepareLanes and seeds it again to replay the same draws. SimulationState and
 * the chosen kernel are shared by the whole process.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/random.h"
#include "simulation/lane_byte_rule.h"
#include "simulation/lane_kernels.h"
#include "simulation/lane_model.h"
#include "simulation/lane_trials.h"
#include "simulation/simulation.h"
#include "testing/statistics.h"

namespace {

TEST(LaneByteRule, EveryLotFromThreeOfTheSixtyFourValuesTheRestDrawnAgain)
{
    // The extra element counts the bytes to be drawn again, so DrawAgain must not exceed
    // PersonCount.
    int valuesOfLot[PersonCount + 1] = {};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        const std::uint32_t v = byte & 63;
        const std::uint32_t lot = LotOfByte(byte);
        // Byte 200 has v = 8 and gives lot 2; byte 255 has v = 63 and is drawn again. ASSERT
        // leaves the test before a wrong lot could index outside the array.
        ASSERT_EQ(lot, v < 60 ? v / 3 : DrawAgain) << "byte " << byte;
        ++valuesOfLot[lot];
    }
    for (std::uint32_t lot = 0; lot < PersonCount; ++lot) {
        // The two top bits are ignored, so each v comes from four bytes: 20 lots of 12 bytes and
        // 16 redrawn ones make 256.
        EXPECT_EQ(valuesOfLot[lot], 3 * 4) << "lot " << lot;
    }
    EXPECT_EQ(valuesOfLot[DrawAgain], 4 * 4);
}

std::string KernelName(const testing::TestParamInfo<TLaneKernel>& info)
{
    return info.param.Name;
}

class LaneKernelTest : public testing::TestWithParam<TLaneKernel> {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the kernel's instructions are not
        // executed on a processor without them.
        if (!GetParam().CanRun()) {
            GTEST_SKIP() << GetParam().Name << " kernel: this processor lacks its instructions";
        }
    }
};

INSTANTIATE_TEST_SUITE_P(EveryKernel, LaneKernelTest, testing::ValuesIn(LaneKernels()), KernelName);

TEST_P(LaneKernelTest, CountsTheModelsHitsOnTheSameLanes)
{
    // 1 and 17 leave most lanes without a trial; 123457 shares unevenly and
    // ends word by word after the unchecked stretches.
    for (const std::uint64_t seed : {5ULL, 20261215ULL}) {
        for (const std::uint32_t trialCount : {1U, 17U, 1000U, 123457U}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", trials " + std::to_string(trialCount));
            platform::SeedRandom(seed);
            const TLanes lanes = PrepareLanes(trialCount);
            EXPECT_EQ(GetParam().CountHits(lanes), CountHitsOfLaneModel(lanes));
        }
    }
}

TEST_P(LaneKernelTest, TenMillionTrialsHitAtTheExpectedRate)
{
    constexpr std::uint32_t TrialCount = 10'000'000;
    const double chance = ChanceOfAnOwnPresent(PersonCount);
    const double sigma = StandardErrorOfRate(chance, TrialCount);
    platform::SeedRandom(77);
    const double rate = static_cast<double>(GetParam().CountHits(PrepareLanes(TrialCount))) / TrialCount;
    // With a chance of about 0.632, sigma is about 0.00015, so the rate may stray by about 0.0006.
    EXPECT_NEAR(rate, chance, 4 * sigma);
}

TEST(PrepareLanes, SharesTheTrialsEvenlyOverTheStreamsTakenFromTheSeed)
{
    platform::SeedRandom(5);
    const TLanes lanes = PrepareLanes(1000);
    std::uint32_t total = 0;
    for (const std::uint32_t share : lanes.TrialCount) {
        total += share;
        EXPECT_GE(share, 1000 / LaneCount);
        EXPECT_LE(share, 1000 / LaneCount + 1);
    }
    EXPECT_EQ(total, 1000U);

    platform::SeedRandom(5);
    for (int stream = 0; stream < StreamCount; ++stream) {
        EXPECT_EQ(lanes.Stream(stream).State, platform::TakeRandomStream().State) << "stream " << stream;
    }
}

TEST(RunSimulation, CountsTheFirstTrialPlainlyAndTheRestInLanes)
{
    constexpr std::int32_t TrialCount = 1000;
    platform::SeedRandom(99);
    // The plain trial has to draw before PrepareLanes, since both advance the same generator.
    RunTrial();
    const std::uint64_t expected =
        (SimulationState.OwnGiftFound ? 1 : 0) + CountHitsOfLaneModel(PrepareLanes(TrialCount - 1));

    platform::SeedRandom(99);
    SimulationState.HitCount = 0;
    SimulationState.TrialCount = TrialCount;
    RunSimulation();
    EXPECT_EQ(static_cast<std::uint64_t>(SimulationState.HitCount), expected);
}

// A kernel that counts every trial as a hit, which no real one does.
std::uint64_t CountEveryTrial(const TLanes& lanes)
{
    std::uint64_t trials = 0;
    for (const std::uint32_t share : lanes.TrialCount) {
        trials += share;
    }
    return trials;
}

TEST(RunSimulation, TakesTheChosenLaneKernel)
{
    static constexpr TLaneKernel EveryTrialAHit{"EveryTrialAHit", [] { return true; }, CountEveryTrial};
    constexpr std::int32_t TrialCount = 1000;
    const auto hitsInLanes = [] {
        platform::SeedRandom(99);
        SimulationState.HitCount = 0;
        SimulationState.TrialCount = TrialCount;
        RunSimulation();
        // Takes off the first trial, which is played plainly, leaving the hits of the 999 trials
        // in lanes.
        return SimulationState.HitCount - (SimulationState.OwnGiftFound ? 1 : 0);
    };
    EXPECT_EQ(&RunsLaneKernel(), &FastestLaneKernel());
    EXPECT_LT(hitsInLanes(), TrialCount - 1);

    ChooseLaneKernel(EveryTrialAHit);
    EXPECT_EQ(hitsInLanes(), TrialCount - 1);
    // The choice outlasts this test, so it is put back; the checks before it are EXPECTs, which go
    // on to this line even when they fail.
    ChooseLaneKernel(FastestLaneKernel());
    EXPECT_LT(hitsInLanes(), TrialCount - 1);
}

}  // namespace
