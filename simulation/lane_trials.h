#pragma once

#include <array>
#include <cstdint>

#include "platform/xoshiro256.h"

// The bulk of a run's trials, played side by side. Each lane plays its share
// of the trials one after the other on a generator stream of its own, drawing
// as RunTrial draws: a lot 0..19 by Lemire's method with its rejection step,
// exactly uniform, a lot already handed out drawn again. A draw takes 32 bits:
// the high half of the lane generator's next output, then the low half.
// Lanes are independent, so a kernel may group them as its registers allow;
// every kernel counts the same hits for the same lanes.

inline constexpr int LaneCount = 32;

struct TLane {
    platform::Xoshiro256 Generator;
    std::uint32_t TrialCount;
};
using TLanes = std::array<TLane, LaneCount>;

// Shares trialCount trials out over the lanes, each lane on a stream taken
// from the process-wide generator, so that its seed decides the whole run.
TLanes PrepareLanes(std::uint32_t trialCount);

enum class TLaneKernel { Scalar, Avx2, Avx512 };

// Whether this processor and operating system can run the kernel.
bool CanRun(TLaneKernel kernel);

// The fastest kernel that this processor can run.
TLaneKernel FastestLaneKernel();

// Plays every lane's trials and returns the number of trials in which some
// person received their own present. The kernel must be one that CanRun.
std::uint64_t CountHits(TLaneKernel kernel, const TLanes& lanes);

std::uint64_t CountHitsScalar(const TLanes& lanes);
std::uint64_t CountHitsAvx2(const TLanes& lanes);
std::uint64_t CountHitsAvx512(const TLanes& lanes);
