#include "simulation/lane_trials.h"
#include "simulation/simulation.h"

// The portable kernel: each lane in turn, a trial's presents in a bit mask,
// a lot already handed out discarded without a branch.
std::uint64_t CountHitsScalar(const TLanes& lanes)
{
    constexpr std::uint32_t allPresents = (std::uint32_t{1} << PersonCount) - 1;
    std::uint64_t hits = 0;
    for (const TLane& lane : lanes) {
        TLaneStream stream{lane.Generator};
        for (std::uint32_t trial = 0; trial < lane.TrialCount; ++trial) {
            std::uint32_t untaken = allPresents;
            std::uint32_t nextPerson = 0;
            std::uint32_t ownGiftFound = 0;
            while (untaken != 0) {
                const std::uint32_t lot = platform::DrawBelow(stream, PersonCount);
                const std::uint32_t accepted = (untaken >> lot) & 1;
                untaken &= ~(accepted << lot);
                ownGiftFound |= accepted & (lot == nextPerson);
                nextPerson += accepted;
            }
            hits += ownGiftFound;
        }
    }
    return hits;
}
