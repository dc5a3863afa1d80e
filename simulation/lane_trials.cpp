#include "simulation/lane_trials.h"

#include "platform/random.h"

TLanes PrepareLanes(std::uint32_t trialCount)
{
    TLanes lanes;
    for (std::uint32_t lane = 0; lane < LaneCount; ++lane) {
        lanes[lane].Generator = platform::TakeRandomStream();
        lanes[lane].TrialCount = trialCount / LaneCount + (lane < trialCount % LaneCount ? 1 : 0);
    }
    return lanes;
}

bool CanRun(TLaneKernel kernel)
{
    switch (kernel) {
    case TLaneKernel::Scalar:
        return true;
    case TLaneKernel::Avx2:
        return __builtin_cpu_supports("avx2");
    case TLaneKernel::Avx512:
        return __builtin_cpu_supports("avx512f");
    }
    return false;
}

TLaneKernel FastestLaneKernel()
{
    for (const TLaneKernel kernel : {TLaneKernel::Avx512, TLaneKernel::Avx2}) {
        if (CanRun(kernel)) {
            return kernel;
        }
    }
    return TLaneKernel::Scalar;
}

std::uint64_t CountHits(TLaneKernel kernel, const TLanes& lanes)
{
    switch (kernel) {
    case TLaneKernel::Avx512:
        return CountHitsAvx512(lanes);
    case TLaneKernel::Avx2:
        return CountHitsAvx2(lanes);
    case TLaneKernel::Scalar:
        break;
    }
    return CountHitsScalar(lanes);
}
