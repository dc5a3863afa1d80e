// The lanes' lots as a run draws them: uniform, and pairs independent within
// a lane, between the two lanes of one stream and between neighbouring
// streams.

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/random.h"
#include "simulation/lane_model.h"
#include "simulation/lane_trials.h"
#include "simulation/simulation.h"
#include "testing/statistics.h"

namespace {

constexpr auto LotRange = static_cast<std::uint32_t>(PersonCount);

TLanes SeededLanes()
{
    platform::SeedRandom(20261215);
    return PrepareLanes(LaneCount);
}

TEST(LaneLots, AreUniform)
{
    const TLanes lanes = SeededLanes();
    for (const int lane : {0, 1, LaneCount - 1}) {
        TLaneBytes bytes(lanes, lane);
        constexpr int Draws = 2'000'000;
        std::vector<std::int64_t> observed(LotRange);
        for (int i = 0; i < Draws; ++i) {
            ++observed[DrawLot(bytes)];
        }
        const std::vector<double> expected(LotRange, double{Draws} / LotRange);
        EXPECT_LT(ChiSquare(observed, expected), ChiSquareCritical(LotRange - 1)) << "lane " << lane;
    }
}

TEST(LaneSerial, ConsecutiveLotsOfALane)
{
    const TLanes lanes = SeededLanes();
    for (const int lane : {0, 1, LaneCount - 1}) {
        TLaneBytes bytes(lanes, lane);
        const auto result = SerialChiSquare(LotRange, [&] { return std::pair{DrawLot(bytes), DrawLot(bytes)}; });
        EXPECT_LT(result.Statistic, result.Critical) << "lane " << lane;
    }
}

TEST(LaneSerial, LanesOfOneStreamAndOfNeighbouringStreams)
{
    // Lanes 2k and 2k + 1 draw from the two halves of the same outputs.
    const TLanes lanes = SeededLanes();
    for (const auto& [first, second] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{LaneCount - 2, LaneCount - 1}}) {
        TLaneBytes firstBytes(lanes, first);
        TLaneBytes secondBytes(lanes, second);
        const auto drawPair = [&] { return std::pair{DrawLot(firstBytes), DrawLot(secondBytes)}; };
        const auto result = SerialChiSquare(LotRange, drawPair);
        EXPECT_LT(result.Statistic, result.Critical) << "lane " << first << " against lane " << second;
    }
}

}  // namespace
