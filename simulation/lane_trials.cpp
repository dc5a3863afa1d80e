#include "simulation/lane_trials.h"

#include "platform/random.h"
#include "simulation/cpu_features.h"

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
            lanes.StreamState[word][stream] = generator.state[word];
        }
    }
    for (std::uint32_t lane = 0; lane < LaneCount; ++lane) {
        lanes.TrialCount[lane] = trialCount / LaneCount + (lane < trialCount % LaneCount ? 1 : 0);
    }
    return lanes;
}

bool CanRun(TLaneKernel kernel)
{
    switch (kernel) {
    case TLaneKernel::Plain: return true;
#if defined(__x86_64__)
    case TLaneKernel::Avx2: return LaneCpuRunsAvx2() != 0;
    case TLaneKernel::Avx512: return LaneCpuRunsAvx512() != 0;
#else
    case TLaneKernel::Avx2:
    case TLaneKernel::Avx512: return false;
#endif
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
    return TLaneKernel::Plain;
}

std::uint64_t CountHits(TLaneKernel kernel, const TLanes& lanes)
{
    switch (kernel) {
#if defined(__x86_64__)
    case TLaneKernel::Avx512: return CountHitsAvx512(lanes);
    case TLaneKernel::Avx2: return CountHitsAvx2(lanes);
#else
    case TLaneKernel::Avx512:
    case TLaneKernel::Avx2:
#endif
    case TLaneKernel::Plain: break;
    }
    return CountHitsPlain(lanes);
}
