#include "platform/random.h"

#include <chrono>

namespace platform {

namespace {

TXoshiro256 SharedGenerator = TXoshiro256::FromSeed(0);

}  // namespace

void Randomize()
{
    // The call count separates reseeds within one clock tick; SplitMix64
    // spreads both over all 64 bits before they meet.
    static std::uint64_t ReseedCount = 0;
    std::uint64_t ticks =
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::uint64_t count = ++ReseedCount;
    SeedRandom(TXoshiro256::SplitMix64(ticks) ^ TXoshiro256::SplitMix64(count));
}

void SeedRandom(std::uint64_t seed)
{
    SharedGenerator = TXoshiro256::FromSeed(seed);
}

std::uint32_t RandomBelow(std::uint32_t bound)
{
    return DrawBelow(SharedGenerator, bound);
}

TXoshiro256 TakeRandomStream()
{
    const TXoshiro256 stream = SharedGenerator;
    SharedGenerator.Jump();
    return stream;
}

}  // namespace platform
