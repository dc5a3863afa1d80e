// Serial test of the generator that the trials draw from: pairs of draws
// below PersonCount, from fixed seeds, must spread evenly over all 400
// combinations, for consecutive draws and for neighbouring streams.

#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "platform/random.h"
#include "platform/xoshiro256.h"
#include "testing/statistics.h"

namespace {

constexpr std::uint32_t DrawRange = 20;  // a trial's draws are below the number of persons

TEST(RandomSerial, ConsecutiveDrawsOfTheSharedGenerator)
{
    for (const std::uint64_t seed : {1ULL, 20261215ULL}) {
        platform::SeedRandom(seed);
        const auto drawTwo = [] {
            return std::pair{platform::RandomBelow(DrawRange), platform::RandomBelow(DrawRange)};
        };
        const auto result = SerialChiSquare(DrawRange, drawTwo);
        EXPECT_LT(result.Statistic, result.Critical) << "seed " << seed;
    }
}

TEST(RandomSerial, EachStreamAgainstTheNextStreamTaken)
{
    // The i-th draws of two streams taken one after the other.
    platform::SeedRandom(20261215);
    auto stream = platform::TakeRandomStream();
    for (int k = 0; k < 3; ++k) {
        auto next = platform::TakeRandomStream();
        auto first = stream;
        auto second = next;
        const auto result = SerialChiSquare(DrawRange, [&] {
            return std::pair{platform::DrawBelow(first, DrawRange), platform::DrawBelow(second, DrawRange)};
        });
        EXPECT_LT(result.Statistic, result.Critical) << "stream " << k << " against stream " << k + 1;
        stream = next;
    }
}

}  // namespace
