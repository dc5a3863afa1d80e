// Serial test of the generator that the trials draw from: pairs of draws
// below PersonCount, from fixed seeds, must spread evenly over all 400
// combinations, for consecutive draws and for neighbouring streams.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/random.h"
#include "platform/tests/statistics.h"
#include "platform/xoshiro256.h"

namespace {

constexpr std::uint32_t drawRange = 20;  // a trial's draws are below the number of persons

TEST(RandomSerial, ConsecutiveDrawsOfTheSharedGenerator)
{
    for (const std::uint64_t seed : {1ULL, 20261215ULL}) {
        platform::SeedRandom(seed);
        const auto drawTwo = [] {
            return std::pair{platform::RandomBelow(drawRange), platform::RandomBelow(drawRange)};
        };
        const auto result = SerialChiSquare(drawRange, drawTwo);
        EXPECT_LT(result.chiSquare, result.critical) << "seed " << seed;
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
        const auto result = SerialChiSquare(drawRange, [&] {
            return std::pair{platform::DrawBelow(first, drawRange), platform::DrawBelow(second, drawRange)};
        });
        EXPECT_LT(result.chiSquare, result.critical) << "stream " << k << " against stream " << k + 1;
        stream = next;
    }
}

}  // namespace
