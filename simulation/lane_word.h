#pragma once

#include <cstdint>

#include "simulation/simulation.h"

// How a lane draws, and how the vector kernels keep its trial in a 32-bit
// word, so that a test, a masked update and a masked add do the work of the
// arrays:
//   bits 11..30  presents not yet handed out, lot k at bit 11 + k;
//   bit 5        always one;
//   bit 0        some person has received their own present in this trial.
// The trial is over when the word drops below FirstPresent. It is then 32 or,
// for a hit, 33: adding up finished words counts the trials from bit 5 and
// the hits below, for up to 31 trials at a time.
namespace lane_word {

inline constexpr std::uint32_t FirstPresent = 1U << 11;
inline constexpr std::uint32_t LastPresent = FirstPresent << (PersonCount - 1);
inline constexpr std::uint32_t FinishedTrial = 1U << 5;
inline constexpr std::uint32_t NewTrial = ((1U << PersonCount) - 1) * FirstPresent + FinishedTrial;
inline constexpr std::uint32_t OwnPresent = 1;
inline constexpr std::uint32_t HitBits = FinishedTrial - 1;

// A lane draws a lot from 32 random bits x: the lot is the high half of the
// product x * 20, kept when the low half is at least 2^32 mod 20.
inline constexpr std::uint32_t LowestFairRemainder = (0U - PersonCount) % PersonCount;
static_assert(LowestFairRemainder == 16);
// The remainder is at least 16 exactly when one of bits 4..31 is set.
inline constexpr std::uint32_t FairRemainderBits = 0xFFFFFFF0;

// Draws per generator output: its high half, then its low half.
inline constexpr std::uint32_t DrawsPerOutput = 2;

// A trial needs at least PersonCount draws, so a lane finishes at most this
// many trials in the given number of draws.
constexpr std::uint32_t MostTrialsFinishedIn(std::uint32_t draws) { return draws / PersonCount + 1; }

}  // namespace lane_word
