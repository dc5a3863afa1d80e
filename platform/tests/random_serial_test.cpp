// Serial test: pairs of draws below PersonCount, each from a fixed seed, must
// spread evenly over all 400 combinations, for consecutive draws of one
// generator and for the draws of neighbouring jumped streams.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "platform/tests/chi_square.h"
#include "platform/xoshiro256.h"

namespace {

constexpr std::uint32_t drawRange = 20;  // a trial's draws are below the number of persons
constexpr int pairsPerTest = 1000000;

template <typename DrawPair>
double SerialChiSquare(DrawPair drawPair)
{
    std::vector<std::int64_t> observed(drawRange * drawRange);
    for (int i = 0; i < pairsPerTest; ++i) {
        const auto [first, second] = drawPair();
        ++observed[first * drawRange + second];
    }
    const std::vector<double> expected(observed.size(), double{pairsPerTest} / static_cast<double>(observed.size()));
    return ChiSquare(observed, expected);
}

const double critical = ChiSquareCritical(drawRange * drawRange - 1);

TEST(RandomSerial, ConsecutiveDrawsOfTheSharedGenerator)
{
    for (const std::uint64_t seed : {1ULL, 20261215ULL}) {
        platform::SeedRandom(seed);
        const double chiSquare = SerialChiSquare([] {
            return std::pair{platform::RandomBelow(drawRange), platform::RandomBelow(drawRange)};
        });
        EXPECT_LT(chiSquare, critical) << "seed " << seed;
    }
}

TEST(RandomSerial, JumpedStreamsAgainstTheNextAndThemselves)
{
    // Each comparison starts from the streams as fresh, so that the i-th
    // draws of neighbours are compared.
    std::array<platform::Xoshiro256, 4> fresh{platform::Xoshiro256::FromSeed(20261215)};
    for (std::size_t k = 1; k < fresh.size(); ++k) {
        fresh[k] = fresh[k - 1];
        fresh[k].Jump();
    }
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        auto stream = fresh[k];
        const double withItself = SerialChiSquare([&] {
            return std::pair{platform::DrawBelow(stream, drawRange), platform::DrawBelow(stream, drawRange)};
        });
        EXPECT_LT(withItself, critical) << "stream " << k << ", consecutive draws";
        if (k + 1 == fresh.size()) break;
        auto first = fresh[k];
        auto next = fresh[k + 1];
        const double withNext = SerialChiSquare([&] {
            return std::pair{platform::DrawBelow(first, drawRange), platform::DrawBelow(next, drawRange)};
        });
        EXPECT_LT(withNext, critical) << "stream " << k << " against stream " << k + 1;
    }
}

}  // namespace
