#pragma once

#include <cstdint>
#include <span>

#include "simulation/lane_trials.h"

// The kernels that play the lanes, each counting exactly the hits of every
// other on the same lanes. A kernel is one file and one row of the table in
// lane_kernels.cpp, which the run, the tests and the benchmark all walk.
struct TLaneKernel {
    const char* Name;

    // Whether this processor and operating system can run it, as glibc
    // reports it (so that its hwcaps tunable can switch a vector kernel off).
    bool (*CanRun)();

    // Plays every lane's trials and returns the number of trials in which some
    // person received their own present. Only where CanRun says so.
    std::uint64_t (*CountHits)(const TLanes& lanes);
};

// Every kernel built for this processor, fastest first; the last one runs
// everywhere.
std::span<const TLaneKernel> LaneKernels();

// The fastest kernel that this processor can run.
const TLaneKernel& FastestLaneKernel();

// The kernel that runs take: the fastest one, until one is chosen. Where the
// table's order cannot know which is fastest (the arrangements of
// WebAssembly's SIMD kernels, whose speed depends on the engine), the caller
// times them and chooses one of LaneKernels(), which CanRun must allow.
const TLaneKernel& RunsLaneKernel();
void ChooseLaneKernel(const TLaneKernel& kernel);
