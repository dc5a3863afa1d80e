#pragma once

#include <cstdint>

#include "simulation/lane_trials.h"

// A group of lanes laid out as a vector kernel loads it. The generators of
// the group's first and second half fill one register each, so the kernel's
// 32-bit words take lane k of the first half at word 2k and lane k of the
// second half at word 2k + 1; the trial counts are given in that order.
template <int Lanes>
struct alignas(64) TLaneColumns {
    static constexpr int Half = Lanes / 2;

    std::uint64_t State[4][Lanes];      // by lane
    std::uint32_t TrialCountByWord[Lanes];

    explicit TLaneColumns(const TLane* lanes)
    {
        for (int lane = 0; lane < Lanes; ++lane) {
            for (int word = 0; word < 4; ++word) {
                State[word][lane] = lanes[lane].Generator.state[word];
            }
        }
        for (int k = 0; k < Half; ++k) {
            TrialCountByWord[2 * k] = lanes[k].TrialCount;
            TrialCountByWord[2 * k + 1] = lanes[Half + k].TrialCount;
        }
    }
};
