// Serial test of the lanes' draws as a run makes them: each lane's
// consecutive draws, across the two halves of one output and across
// outputs, and each lane's draws against the next lane's.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/random.h"
#include "platform/tests/chi_square.h"
#include "simulation/lane_trials.h"
#include "simulation/simulation.h"
#include "simulation/tests/lane_stream.h"

namespace {

constexpr auto drawRange = static_cast<std::uint32_t>(PersonCount);

std::pair<std::uint32_t, std::uint32_t> DrawTwice(TLaneStream& stream)
{
    return {platform::DrawBelow(stream, drawRange), platform::DrawBelow(stream, drawRange)};
}

TEST(LaneSerial, ConsecutiveDrawsOfALane)
{
    platform::SeedRandom(20261215);
    const TLanes lanes = PrepareLanes(LaneCount);
    for (const int lane : {0, 1, LaneCount - 1}) {
        TLaneStream withinOutputs{lanes[lane].Generator};
        const auto within = SerialChiSquare(drawRange, [&] { return DrawTwice(withinOutputs); });
        EXPECT_LT(within.chiSquare, within.critical) << "lane " << lane << ", halves of one output";

        // One draw ahead, each pair takes the low half of one output and the high half of the next.
        TLaneStream acrossOutputs{lanes[lane].Generator};
        platform::DrawBelow(acrossOutputs, drawRange);
        const auto across = SerialChiSquare(drawRange, [&] { return DrawTwice(acrossOutputs); });
        EXPECT_LT(across.chiSquare, across.critical) << "lane " << lane << ", neighbouring outputs";
    }
}

TEST(LaneSerial, EachLaneAgainstTheNext)
{
    platform::SeedRandom(20261215);
    const TLanes lanes = PrepareLanes(LaneCount);
    for (const int lane : {0, 1, LaneCount - 2}) {
        TLaneStream first{lanes[lane].Generator};
        TLaneStream second{lanes[lane + 1].Generator};
        const auto result = SerialChiSquare(drawRange, [&] {
            return std::pair{platform::DrawBelow(first, drawRange), platform::DrawBelow(second, drawRange)};
        });
        EXPECT_LT(result.chiSquare, result.critical) << "lane " << lane << " against lane " << lane + 1;
    }
}

}  // namespace
