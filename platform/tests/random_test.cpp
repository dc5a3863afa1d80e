/*
 * Tests DrawBelow with scripted and real generators, then the jump of TXoshiro256 and the
 * reseeding of the shared generator. The scripted outputs make each rejected draw visible, while
 * the chi-square test looks at the distribution as a whole. The shared generator keeps its state
 * between tests, so each test that draws from it reseeds it first.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/random.h"
#include "platform/xoshiro256.h"
#include "testing/statistics.h"

namespace {

constexpr std::uint32_t Bound = 20;

// Hands out prepared 64-bit outputs, so that the rejection step can be seen.
struct TScriptedGenerator {
    std::vector<std::uint64_t> Outputs;
    std::size_t Used = 0;
    // Asking for more outputs than were prepared throws from at(), so a surplus draw fails the
    // test instead of reading past the end.
    std::uint64_t Next() { return Outputs.at(Used++); }
};

// Puts the word in the upper half of the output, the half that DrawBelow uses.
std::uint64_t High(std::uint32_t word)
{
    return std::uint64_t{word} << 32;
}

TEST(DrawBelow, RejectsTheInputsThatWouldFavourLowResults)
{
    // 2^32 mod 20 = 16: the inputs whose product leaves a remainder below 16
    // are drawn again; a remainder of 16 or more is kept.
    struct TCase {
        std::vector<std::uint64_t> Outputs;
        std::uint32_t Result;
        std::size_t Used;
    };
    // The third row traced: 0x33333334 * 20 = 4 * 2^32 + 16. The remainder 16 is below the bound,
    // so the threshold is worked out, but it is not below the threshold 16, so the upper half, 4,
    // is returned.
    const TCase cases[] = {
        {{High(0xFFFFFFFF)}, 19, 1},                                   // remainder 2^32 - 20
        {{High(0x0CCCCCCC)}, 0, 1},                                    // remainder 2^32 - 16
        {{High(0x33333334)}, 4, 1},                                    // remainder 16, the lowest kept
        {{High(0), High(0xFFFFFFFF)}, 19, 2},                          // remainder 0
        {{High(0x0CCCCCCD), High(0x0CCCCCCE)}, 1, 2},                  // remainder 4, then 24
        {{High(644245095), High(644245095), High(0x33333334)}, 4, 3},  // remainder 12 twice
        {{0xFFFFFFFF | High(0x0CCCCCCC)}, 0, 1},                       // the low half plays no part
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        TScriptedGenerator generator{cases[i].Outputs};
        EXPECT_EQ(platform::DrawBelow(generator, Bound), cases[i].Result);
        // The result alone is not enough: in the fifth row the rejected input 0x0CCCCCCD would
        // also have given 1, and only the count of two draws shows the rejection.
        EXPECT_EQ(generator.Used, cases[i].Used);
    }
}

TEST(DrawBelow, IsUniformOverTwentyValues)
{
    auto generator = platform::TXoshiro256::FromSeed(20241215);
    constexpr int DrawCount = 2'000'000;
    std::vector<std::int64_t> counts(Bound);
    for (int i = 0; i < DrawCount; ++i) {
        // A draw outside [0, Bound) would throw from at().
        ++counts.at(platform::DrawBelow(generator, Bound));
    }
    const std::vector<double> expected(Bound, double{DrawCount} / Bound);
    // Each value is expected 100,000 times. The counts add up to DrawCount, so only Bound - 1 of
    // them are free.
    EXPECT_LT(ChiSquare(counts, expected), ChiSquareCritical(Bound - 1));
}

TEST(Xoshiro256, JumpedStreamsDiffer)
{
    auto first = platform::TXoshiro256::FromSeed(7);
    auto second = first;
    second.Jump();
    EXPECT_NE(first.State, second.State);
    int equalOutputs = 0;
    for (int i = 0; i < 1000; ++i) {
        equalOutputs += first.Next() == second.Next();
    }
    // Two unrelated 64-bit outputs agree with a chance of 1 in 2^64, so even one match in 1000
    // would point to related streams.
    EXPECT_EQ(equalOutputs, 0);
}

// Draws from the shared generator and so moves it on; a second call continues the sequence unless
// it is reseeded.
std::vector<std::uint32_t> Draws(int count)
{
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(platform::RandomBelow(Bound));
    }
    return draws;
}

TEST(SharedGenerator, AFixedSeedRepeatsTheSequence)
{
    platform::SeedRandom(42);
    const auto first = Draws(100);
    platform::SeedRandom(42);
    EXPECT_EQ(Draws(100), first);
}

TEST(SharedGenerator, EveryReseedFromTheClockStartsAFreshSequence)
{
    // Back-to-back calls often fall into one clock tick.
    std::vector<std::vector<std::uint32_t>> sequences;
    for (int i = 0; i < 10; ++i) {
        platform::Randomize();
        sequences.push_back(Draws(40));
    }
    // Compares all 45 pairs, not just neighbours. Forty draws from 20 values do not coincide by
    // chance, so equal sequences mean equal seeds.
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        for (std::size_t j = i + 1; j < sequences.size(); ++j) {
            EXPECT_NE(sequences[i], sequences[j]) << "reseeds " << i << " and " << j;
        }
    }
}

}  // namespace
