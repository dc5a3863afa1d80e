/*
 * Fills the lanes' columns with one generator state per stream and a share of the trials per lane.
 */
#include "simulation/lane_trials.h"

#include "platform/random.h"

platform::TXoshiro256 TLanes::Stream(int stream) const
{
    return {{StreamState[0][stream], StreamState[1][stream], StreamState[2][stream], StreamState[3][stream]}};
}

TLanes PrepareLanes(std::uint32_t trialCount)
{
    TLanes lanes;
    for (int stream = 0; stream < StreamCount; ++stream) {
        const platform::TXoshiro256 generator = platform::TakeRandomStream();
        for (int word = 0; word < 4; ++word) {
            lanes.StreamState[word][stream] = generator.State[word];
        }
    }
    for (std::uint32_t lane = 0; lane < LaneCount; ++lane) {
        // The first lanes take the remainder: 1000 trials give lanes 0..39 16 each and lanes
        // 40..63 15.
        lanes.TrialCount[lane] = trialCount / LaneCount + (lane < trialCount % LaneCount ? 1 : 0);
    }
    return lanes;
}
