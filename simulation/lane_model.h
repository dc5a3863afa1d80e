#pragma once

#include <cstdint>

#include "platform/xoshiro256.h"
#include "simulation/lane_trials.h"

// The lanes played the slow, literal way: each lane plays RunTrial's steps on
// its own bytes, sharing nothing with the kernels but the byte rule. Every
// kernel must count its hits exactly. For the tests and the benchmark only.

// A lane's random bytes: its half of each output of its stream, byte 0 first.
class TLaneBytes {
public:
    TLaneBytes(const TLanes& lanes, int lane);

    std::uint32_t Next();

    // Drops the rest of the current word: a lane starts each trial on a fresh one.
    void StartWord();

private:
    platform::TXoshiro256 Stream;
    int Lane;
    std::uint32_t Word = 0;
    int BytesLeft = 0;
};

// A lot 0..19 from the lane's bytes, drawing again as the byte rule says.
std::uint32_t DrawLot(TLaneBytes& bytes);

std::uint64_t CountHitsOfLaneModel(const TLanes& lanes);
