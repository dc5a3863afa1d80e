#pragma once

#include <cstdint>

#include "simulation/simulation.h"

// How many persons drew their own present in the trial SimulationState holds.
inline int OwnPresentCount()
{
    int count = 0;
    for (std::int32_t person = 1; person <= PersonCount; ++person)
        count += SimulationState.GiftOf[person - 1] == person;
    return count;
}
