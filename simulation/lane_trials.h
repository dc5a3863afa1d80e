#pragma once

#include <cstdint>

#include "platform/xoshiro256.h"

// The bulk of a run's trials, played side by side. Each lane plays its share
// of the trials one after the other, drawing as RunTrial draws (a lot 0..19,
// exactly uniform; a present already handed out is drawn again), but takes
// its lots from random bytes by the rule in lane_byte_rule.h, and starts each
// trial on a fresh 32-bit word of its stream. Lanes are independent, so a
// kernel may group them as its registers allow; every kernel counts the same
// hits for the same lanes.

inline constexpr int LaneCount = 64;
inline constexpr int StreamCount = LaneCount / 2;

// Stream k feeds two lanes from each 64-bit output: lane 2k takes the low
// 32 bits, lane 2k + 1 the high 32 bits. Those are the lane's half of the
// output; in memory (little-endian) the outputs of consecutive streams then
// hold the lanes' words in lane order.
constexpr std::uint32_t LaneHalf(std::uint64_t output, int lane)
{
    return static_cast<std::uint32_t>(output >> (32 * (lane % 2)));
}

// Laid out in columns for the vector kernels: StreamState[w][k] is word w of
// stream k's xoshiro256++ state, so that one load per word fetches the states
// of consecutive streams; TrialCount[lane] is the lane's share of the trials.
struct alignas(64) TLanes {
    std::uint64_t StreamState[4][StreamCount];
    std::uint32_t TrialCount[LaneCount];

    platform::TXoshiro256 Stream(int stream) const;
};

// Shares trialCount trials out over the lanes, each stream taken from the
// process-wide generator, so that its seed decides the whole run.
TLanes PrepareLanes(std::uint32_t trialCount);
