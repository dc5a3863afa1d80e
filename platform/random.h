#pragma once

#include <cstdint>

namespace platform {

// The process-wide pseudo-random generator that the trials draw from.

// Reseeds from the high-resolution clock. Each call starts a fresh sequence,
// also when two calls fall into the same tick of the clock.
void Randomize();

// Reseeds with a fixed value, so that a run can be repeated exactly.
void SeedRandom(std::uint64_t seed);

// A uniformly distributed integer in [0, bound); bound must be at least 1.
std::uint32_t RandomBelow(std::uint32_t bound);

}  // namespace platform
