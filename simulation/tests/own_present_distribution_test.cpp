// The number of persons who draw their own present, counted over a million
// trials, against its exact law for random permutations of PersonCount.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/random.h"
#include "simulation/simulation.h"
#include "testing/own_presents.h"
#include "testing/statistics.h"

namespace {

// P(exactly k fixed points) = C(n, k) * D(n - k) / n!, D the derangement numbers.
std::array<double, PersonCount + 1> FixedPointLaw()
{
    std::array<std::uint64_t, PersonCount + 1> derangements{1, 0};
    for (int m = 2; m <= PersonCount; ++m) {
        derangements[m] = static_cast<std::uint64_t>(m - 1) * (derangements[m - 1] + derangements[m - 2]);
    }
    std::uint64_t factorial = 1;
    for (int m = 2; m <= PersonCount; ++m)
        factorial *= static_cast<std::uint64_t>(m);

    std::array<double, PersonCount + 1> law{};
    std::uint64_t choose = 1;  // C(PersonCount, k)
    for (int k = 0; k <= PersonCount; ++k) {
        law[k] = static_cast<double>(choose) * static_cast<double>(derangements[PersonCount - k]) /
                 static_cast<double>(factorial);
        choose = choose * static_cast<std::uint64_t>(PersonCount - k) / static_cast<std::uint64_t>(k + 1);
    }
    return law;
}

class OwnPresentDistribution : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(OwnPresentDistribution, FollowsTheLawOfRandomPermutations)
{
    constexpr int Trials = 1000000;
    platform::SeedRandom(GetParam());

    std::array<std::int64_t, PersonCount + 1> observed{};
    for (int trial = 0; trial < Trials; ++trial) {
        RunTrial();
        const int ownPresents = OwnPresentCount();
        ASSERT_EQ(SimulationState.OwnGiftFound, ownPresents > 0) << "trial " << trial;
        ++observed[ownPresents];
    }

    // One cell per count while the rest of the tail still expects at least 5
    // trials; that rest is pooled into the last cell.
    const auto law = FixedPointLaw();
    std::vector<double> expectedCells;
    std::vector<std::int64_t> observedCells;
    double rest = 1.0;
    for (int k = 0; k <= PersonCount; ++k) {
        if ((rest - law[k]) * Trials < 5) {
            std::int64_t pooled = 0;
            for (int j = k; j <= PersonCount; ++j)
                pooled += observed[j];
            expectedCells.push_back(rest * Trials);
            observedCells.push_back(pooled);
            break;
        }
        expectedCells.push_back(law[k] * Trials);
        observedCells.push_back(observed[k]);
        rest -= law[k];
    }

    const double chiSquare = ChiSquare(observedCells, expectedCells);
    RecordProperty("chiSquare", std::to_string(chiSquare));
    EXPECT_LT(chiSquare, ChiSquareCritical(expectedCells.size() - 1))
        << "seed " << GetParam() << ", " << expectedCells.size() << " cells";
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, OwnPresentDistribution, ::testing::Values(1, 20261215));

}  // namespace
