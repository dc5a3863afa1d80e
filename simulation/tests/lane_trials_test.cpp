#include "simulation/lane_trials.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/random.h"
#include "simulation/simulation.h"
#include "simulation/tests/lane_stream.h"

namespace {

// The plain algorithm, played lane by lane on the lanes' own streams: what
// every kernel has to count.
std::uint64_t HitsOfPlainTrials(const TLanes& lanes)
{
    std::uint64_t hits = 0;
    for (const TLane& lane : lanes) {
        TLaneStream stream{lane.Generator};
        for (std::uint32_t trial = 0; trial < lane.TrialCount; ++trial) {
            bool taken[PersonCount] = {};
            std::int32_t giftOf[PersonCount];
            for (std::int32_t nextPerson = 0; nextPerson < PersonCount;) {
                const auto lot = static_cast<std::int32_t>(platform::DrawBelow(stream, PersonCount));
                if (!taken[lot]) {
                    taken[lot] = true;
                    giftOf[nextPerson++] = lot;
                }
            }
            bool ownGiftFound = false;
            for (std::int32_t person = 0; person < PersonCount; ++person) {
                ownGiftFound |= giftOf[person] == person;
            }
            hits += ownGiftFound;
        }
    }
    return hits;
}

// 1 - sum_{k=0}^{20} (-1)^k / k!
double ChanceOfAnOwnPresent()
{
    double sum = 0;
    double term = 1;
    for (int k = 0; k <= PersonCount; ++k) {
        sum += term;
        term *= -1.0 / (k + 1);
    }
    return 1 - sum;
}

std::string KernelName(const testing::TestParamInfo<TLaneKernel>& info)
{
    switch (info.param) {
    case TLaneKernel::Scalar:
        return "Scalar";
    case TLaneKernel::Avx2:
        return "Avx2";
    case TLaneKernel::Avx512:
        return "Avx512";
    }
    return "Unknown";
}

class LaneKernelTest : public testing::TestWithParam<TLaneKernel> {
protected:
    void SetUp() override
    {
        if (!CanRun(GetParam())) {
            GTEST_SKIP() << KernelName({GetParam(), 0}) << " kernel: this processor lacks its instructions";
        }
    }
};

INSTANTIATE_TEST_SUITE_P(EveryKernel, LaneKernelTest,
                         testing::Values(TLaneKernel::Scalar, TLaneKernel::Avx2, TLaneKernel::Avx512), KernelName);

TEST_P(LaneKernelTest, CountsWhatThePlainTrialsCountOnTheSameStreams)
{
    // 1 and 17 leave most lanes without a trial; 123457 shares unevenly.
    for (const std::uint32_t trialCount : {1U, 17U, 1000U, 123457U}) {
        SCOPED_TRACE("trials " + std::to_string(trialCount));
        platform::SeedRandom(20261215 + trialCount);
        const TLanes lanes = PrepareLanes(trialCount);
        EXPECT_EQ(CountHits(GetParam(), lanes), HitsOfPlainTrials(lanes));
    }
}

TEST_P(LaneKernelTest, DrawsAgainWhereDrawBelowRejects)
{
    // Every lane's first draw, the high half of its first output, is one that
    // DrawBelow rejects (remainder 0 or 12) or just keeps (remainder 16); the
    // second, the low half, 0, is rejected. Played as kept, the rejected ones
    // would hand out presents 1 and 4 and change the trials. One trial a lane
    // is played draw by draw with the limit; a hundred start with a stretch
    // that must be played again.
    const std::uint64_t firstOutputs[] = {0, std::uint64_t{644245095} << 32, std::uint64_t{0x33333334} << 32};
    for (const std::uint32_t trialCount : {1U, 100U}) {
        for (const std::uint64_t firstOutput : firstOutputs) {
            SCOPED_TRACE("trials " + std::to_string(trialCount) + ", first output " + std::to_string(firstOutput));
            TLanes lanes;
            for (int lane = 0; lane < LaneCount; ++lane) {
                auto generator = platform::Xoshiro256::FromSeed(lane);
                // xoshiro256++ outputs rotl(s0 + s3, 23) + s0 first.
                generator.state[0] = 0;
                generator.state[3] = std::rotr(firstOutput, 23);
                lanes[lane] = {generator, trialCount};
            }
            EXPECT_EQ(CountHits(GetParam(), lanes), HitsOfPlainTrials(lanes));
        }
    }
}

TEST_P(LaneKernelTest, TenMillionTrialsHitAtTheExpectedRate)
{
    constexpr std::uint32_t trialCount = 10'000'000;
    const double chance = ChanceOfAnOwnPresent();
    const double sigma = std::sqrt(chance * (1 - chance) / trialCount);
    platform::SeedRandom(77);
    const double rate = static_cast<double>(CountHits(GetParam(), PrepareLanes(trialCount))) / trialCount;
    EXPECT_NEAR(rate, chance, 3 * sigma);
}

double ChiSquare(const std::vector<int>& counts, double expected)
{
    double sum = 0;
    for (const int count : counts) {
        sum += (count - expected) * (count - expected) / expected;
    }
    return sum;
}

TEST(TLaneStream, DrawsAreUniformAndPairsOfHalvesIndependent)
{
    // A lane draws twice from each output, so test the single draws and the
    // pairs taken from one output. The bounds are the 0.999 quantiles of
    // chi-square with 19 and 399 degrees of freedom.
    TLaneStream stream{platform::Xoshiro256::FromSeed(20261215)};
    constexpr int pairs = 2'000'000;
    std::vector<int> draws(PersonCount), pairCounts(PersonCount * PersonCount);
    for (int i = 0; i < pairs; ++i) {
        const std::uint32_t high = platform::DrawBelow(stream, PersonCount);
        const std::uint32_t low = platform::DrawBelow(stream, PersonCount);
        ++draws[high];
        ++draws[low];
        ++pairCounts[high * PersonCount + low];
    }
    EXPECT_LT(ChiSquare(draws, 2.0 * pairs / PersonCount), 43.82);
    EXPECT_LT(ChiSquare(pairCounts, static_cast<double>(pairs) / (PersonCount * PersonCount)), 492.0);
}

TEST(PrepareLanes, SharesTheTrialsEvenlyOverDisjointStreamsFromTheSeed)
{
    platform::SeedRandom(5);
    const TLanes lanes = PrepareLanes(1000);
    std::uint32_t total = 0;
    std::set<std::uint64_t> firstOutputs;
    for (TLane lane : lanes) {
        total += lane.TrialCount;
        EXPECT_GE(lane.TrialCount, 1000 / LaneCount);
        EXPECT_LE(lane.TrialCount, 1000 / LaneCount + 1);
        firstOutputs.insert(lane.Generator.Next());
    }
    EXPECT_EQ(total, 1000U);
    EXPECT_EQ(firstOutputs.size(), static_cast<std::size_t>(LaneCount));

    platform::SeedRandom(5);
    const TLanes again = PrepareLanes(1000);
    for (int lane = 0; lane < LaneCount; ++lane) {
        EXPECT_EQ(again[lane].Generator.state, lanes[lane].Generator.state);
    }
}

TEST(RunSimulation, CountsTheFirstTrialPlainlyAndTheRestInLanes)
{
    constexpr std::int32_t trialCount = 1000;
    platform::SeedRandom(99);
    RunTrial();
    const std::uint64_t expected = (SimulationState.OwnGiftFound ? 1 : 0) + HitsOfPlainTrials(PrepareLanes(trialCount - 1));

    platform::SeedRandom(99);
    SimulationState.HitCount = 0;
    SimulationState.TrialCount = trialCount;
    RunSimulation();
    EXPECT_EQ(static_cast<std::uint64_t>(SimulationState.HitCount), expected);
}

}  // namespace
