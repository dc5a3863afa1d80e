#include "simulation/simulation.h"

#include "platform/errors.h"
#include "platform/extended_division.h"
#include "platform/random.h"
#include "simulation/lane_kernels.h"
#include "simulation/lane_trials.h"

TSimulationState SimulationState{};

namespace {

// Arrays are stored from 0; persons and presents are numbered from 1.
bool& Taken(std::int32_t present)
{
    return SimulationState.Taken[present - 1];
}
std::int32_t& GiftOf(std::int32_t person)
{
    return SimulationState.GiftOf[person - 1];
}

}  // namespace

void RunTrial()
{
    auto& s = SimulationState;

    for (s.Person = 1; s.Person <= PersonCount; ++s.Person) {
        Taken(s.Person) = false;
    }

    // Drawing without replacement by rejection: a present already handed out
    // is put back and drawn again.
    s.NextPerson = 1;
    while (s.NextPerson <= PersonCount) {
        s.Lot = static_cast<std::int32_t>(platform::RandomBelow(PersonCount)) + 1;
        if (!Taken(s.Lot)) {
            GiftOf(s.NextPerson) = s.Lot;
            Taken(s.Lot) = true;
            ++s.NextPerson;
        }
    }

    s.OwnGiftFound = false;
    for (s.Person = 1; s.Person <= PersonCount; ++s.Person) {
        if (GiftOf(s.Person) == s.Person) {
            s.OwnGiftFound = true;
        }
    }
}

void RunSimulation()
{
    auto& s = SimulationState;

    if (s.TrialCount > 0) {
        // The trial count is fixed when the run starts. The first trial is
        // played the readable way, so the record ends as a trial leaves it;
        // trials 2..N by the lane kernel that runs take (lane_kernels.h).
        const auto trialCount = static_cast<std::uint32_t>(s.TrialCount);
        s.TrialNumber = 1;
        RunTrial();
        std::uint64_t hits = s.OwnGiftFound ? 1 : 0;
        if (trialCount > 1) {
            hits += RunsLaneKernel().CountHits(PrepareLanes(trialCount - 1));
        }
        // Counted and numbered in unsigned arithmetic, so that both wrap like
        // 32-bit registers; TrialNumber ends one past the last trial.
        s.HitCount =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(s.HitCount) + static_cast<std::uint32_t>(hits));
        s.TrialNumber = static_cast<std::int32_t>(trialCount + 1);
    }

    // 0 / 0 has no value; tested here rather than trapped by the FPU, which
    // would also trap the NaNs that other libraries of the process compute.
    if (s.TrialCount == 0) {
        throw platform::TInvalidOperationError();
    }
    s.RelativeFrequency = platform::DivideExtended(s.HitCount, s.TrialCount);
}
