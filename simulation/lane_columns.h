#pragma once

#include <cstdint>

#include "simulation/lane_trials.h"
#include "simulation/lane_word.h"

// A group of lanes laid out by column, as a vector kernel loads them into its
// registers and stores its tallies back.
template <int Lanes>
struct alignas(64) TLaneColumns {
    std::uint64_t State[4][Lanes];
    std::uint64_t TrialCount[Lanes];
    std::uint64_t Tally[Lanes];

    explicit TLaneColumns(const TLane* lanes)
    {
        for (int lane = 0; lane < Lanes; ++lane) {
            for (int word = 0; word < 4; ++word) {
                State[word][lane] = lanes[lane].Generator.state[word];
            }
            TrialCount[lane] = lanes[lane].TrialCount;
        }
    }

    std::uint64_t Hits() const
    {
        std::uint64_t hits = 0;
        for (const std::uint64_t tally : Tally) {
            hits += lane_word::Hits(tally);
        }
        return hits;
    }
};
