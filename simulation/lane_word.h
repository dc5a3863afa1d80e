#pragma once

#include <cstdint>

#include "simulation/simulation.h"

// How a lane draws, and how the AVX-512 kernel keeps one lane's trial in a
// 64-bit word, so that one test, one masked update and one masked add do the
// work of the arrays:
//   bits 43..62  presents not yet handed out, lot k at bit 43 + k;
//   bit 31       some person has received their own present in this trial;
//   bit 0        always one.
// The trial is over when the word drops below FirstPresent. The word is then
// 1 or 1 + bit 31, so adding it to the lane's tally counts the trial in bits
// 0..30 and a hit from bit 31 up.
namespace lane_word {

inline constexpr std::uint64_t FirstPresent = std::uint64_t{1} << 43;
inline constexpr std::uint64_t LastPresent = FirstPresent << (PersonCount - 1);
inline constexpr std::uint64_t OwnPresent = std::uint64_t{1} << 31;
inline constexpr std::uint64_t NewTrial = (LastPresent << 1) - FirstPresent + 1;

// A lane draws a lot from 32 random bits x: the lot is the high half of the
// product x * 20, kept when the low half is at least 2^32 mod 20.
inline constexpr std::uint32_t LowestFairRemainder = (0U - PersonCount) % PersonCount;
static_assert(LowestFairRemainder == 16);
// The remainder is at least 16 exactly when one of bits 4..31 is set.
inline constexpr std::uint64_t FairRemainderBits = 0xFFFFFFF0;

inline constexpr std::uint64_t FinishedTrialBits = OwnPresent - 1;
constexpr std::uint32_t FinishedTrials(std::uint64_t tally) { return static_cast<std::uint32_t>(tally & FinishedTrialBits); }
constexpr std::uint64_t Hits(std::uint64_t tally) { return tally >> 31; }

// Draws per generator output: its high half, then its low half.
inline constexpr std::uint32_t DrawsPerOutput = 2;

// A trial needs at least PersonCount draws, so a lane finishes at most this
// many trials in the given number of draws.
constexpr std::uint32_t MostTrialsFinishedIn(std::uint32_t draws) { return draws / PersonCount + 1; }

}  // namespace lane_word
