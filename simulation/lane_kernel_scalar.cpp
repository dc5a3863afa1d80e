#include "simulation/lane_trials.h"
#include "simulation/lane_word.h"
#include "simulation/simulation.h"

// The portable kernel: each lane in turn, a trial's presents in a bit mask,
// every draw kept or discarded without a branch.

namespace {

struct TScalarLane {
    static constexpr std::uint32_t AllPresents = (std::uint32_t{1} << PersonCount) - 1;

    std::uint32_t untaken = AllPresents;
    std::uint32_t nextPerson = 0;
    std::uint32_t ownGiftFound = 0;
    std::uint32_t trialsLeft;
    std::uint64_t hits = 0;

    // One draw from 32 random bits, as DrawBelow draws: the lot is the high
    // half of the product, kept when the low half is fair and the present untaken.
    void Draw(std::uint64_t random)
    {
        const std::uint64_t product = random * PersonCount;
        const auto lot = static_cast<std::uint32_t>(product >> 32);
        const bool fair = static_cast<std::uint32_t>(product) >= lane_word::LowestFairRemainder;
        const std::uint32_t rest = untaken & ~(std::uint32_t{1} << lot);
        const std::uint32_t accepted = fair & (rest != untaken);
        untaken = fair ? rest : untaken;
        ownGiftFound |= accepted & (lot == nextPerson);
        nextPerson += accepted;
        if (untaken == 0) {
            hits += ownGiftFound;
            --trialsLeft;
            *this = {.trialsLeft = trialsLeft, .hits = hits};
        }
    }
};

}  // namespace

std::uint64_t CountHitsScalar(const TLanes& lanes)
{
    std::uint64_t hits = 0;
    for (const TLane& lane : lanes) {
        platform::Xoshiro256 generator = lane.Generator;
        TScalarLane trial{.trialsLeft = lane.TrialCount};
        while (trial.trialsLeft > 0) {
            const std::uint64_t output = generator.Next();
            trial.Draw(output >> 32);
            if (trial.trialsLeft > 0) {
                trial.Draw(output & 0xFFFFFFFF);
            }
        }
        hits += trial.hits;
    }
    return hits;
}
