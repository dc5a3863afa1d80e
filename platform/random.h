#pragma once

#include <cstdint>

#include "platform/xoshiro256.h"

namespace platform {

// The process-wide pseudo-random generator that the trials draw from.

// Reseeds from the high-resolution clock. Each call starts a fresh sequence,
// also when two calls fall into the same tick of the clock.
void Randomize();

// Reseeds with a fixed value, so that a run can be repeated exactly.
void SeedRandom(std::uint64_t seed);

// A uniformly distributed integer in [0, bound); bound must be at least 1.
std::uint32_t RandomBelow(std::uint32_t bound);

// Hands the generator's stream, as it stands, to a caller that draws from it
// on its own, and jumps the shared generator 2^128 steps past it. Successive
// calls give streams that cannot overlap each other or later shared draws.
TXoshiro256 TakeRandomStream();

}  // namespace platform
