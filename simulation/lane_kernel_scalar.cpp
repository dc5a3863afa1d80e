#include "simulation/lane_trials.h"
#include "simulation/lane_word.h"

// The portable kernel: each lane in turn, a trial's presents in a bit mask,
// every draw accepted or discarded without a branch.
std::uint64_t CountHitsScalar(const TLanes& lanes)
{
    constexpr std::uint32_t allPresents = (std::uint32_t{1} << PersonCount) - 1;
    std::uint64_t hits = 0;
    for (const TLane& lane : lanes) {
        platform::Xoshiro256 generator = lane.Generator;
        for (std::uint32_t trial = 0; trial < lane.TrialCount; ++trial) {
            std::uint32_t untaken = allPresents;
            std::uint32_t nextPerson = 0;
            std::uint32_t ownGiftFound = 0;
            while (untaken != 0) {
                // One step of DrawBelow(generator, PersonCount), its rejection folded into the acceptance.
                const std::uint64_t product = (generator.Next() >> 32) * PersonCount;
                const auto lot = static_cast<std::uint32_t>(product >> 32);
                const std::uint32_t fair = static_cast<std::uint32_t>(product) >= lane_word::LowestFairRemainder;
                const std::uint32_t accepted = fair & (untaken >> lot) & 1;
                untaken &= ~(accepted << lot);
                ownGiftFound |= accepted & (lot == nextPerson);
                nextPerson += accepted;
            }
            hits += ownGiftFound;
        }
    }
    return hits;
}
