#pragma once

// The vector kernels' trial loop, written once over a struct of operations
// (Ops) for each instruction set. A kernel's .cpp includes this header after
// switching on its target, so that everything here is compiled for it.
//
// Ops gives: TVector (32-bit lanes) and TMask (a condition per lane),
// LanesPerVector, Broadcast, Zero, Load, Store, Add32, Add64, And, Xor, Xor3,
// ShiftLeft64<n>, ShiftRight32<n>, RotateLeft64<n>, ShiftLeftEach32,
// MultiplyHigh16, and the few steps that differ: BitOfLowLot, Draw,
// FinishTrials, AllLanes, LanesWithTrialsLeft, Any.
//
// The kernel includes the headers below before its target pragma, so that
// the standard library is not compiled for the target.

#include <algorithm>
#include <cstdint>

#include "simulation/lane_byte_rule.h"
#include "simulation/lane_trials.h"
#include "simulation/simulation.h"

// A lane's trial in three 32-bit words:
//   presents    presents not yet handed out, present k at bit 11 + k;
//   nextPerson  bit 11 + (persons served): the person to receive the next present;
//   own         bit 5, and the bit of every present that went to its own person.
// A draw is a bit: its lot's present bit, or for a byte drawn again bit 31,
// bit 0 or none, never a present. Where presents has the bit the draw is
// kept: own |= bit & nextPerson, and nextPerson moves on; presents loses the
// bit either way. A finished trial has no presents left, and min(own, 33) is
// then 32, or 33 for a hit.
inline constexpr std::uint32_t FirstPresent = 1U << 11;
inline constexpr std::uint32_t AllPresents = ((1U << PersonCount) - 1) * FirstPresent;
inline constexpr std::uint32_t FinishedTrial = 1U << 5;
inline constexpr std::uint32_t FinishedHit = FinishedTrial + 1;
inline constexpr std::uint32_t HitBits = FinishedTrial - 1;

// A tally adds up the finished trials' 32 or 33, counting trials from bit 5
// and hits below it. A trial takes more than a word's four draws, so a lane
// finishes at most one trial a word; stretches of 31 words keep the hits in
// their five bits.
inline constexpr std::uint32_t StretchWords = HitBits;

// Two groups played in turn, so that one group's work fills the latency of
// the other's; more would not fit the registers.
inline constexpr int GroupsInterleaved = 2;

template <class Ops>
struct TLaneGroup {
    using TVector = typename Ops::TVector;
    TVector s0, s1, s2, s3;  // xoshiro256++ states of LanesPerVector / 2 consecutive streams
    TVector presents, nextPerson, own;
    TVector tally;  // finished trials since they were last counted
};

// xoshiro256++'s Next in every 64-bit lane. Read as 32-bit words, the
// outputs are the lanes' halves (LaneHalf) in lane order.
template <class Ops>
[[gnu::always_inline]] inline typename Ops::TVector NextOutputs(TLaneGroup<Ops>& g)
{
    const auto result = Ops::Add64(Ops::template RotateLeft64<23>(Ops::Add64(g.s0, g.s3)), g.s0);
    const auto shifted = Ops::template ShiftLeft64<17>(g.s1);
    const auto s3 = Ops::Xor(g.s3, g.s1);
    g.s1 = Ops::Xor3(g.s1, g.s2, g.s0);
    g.s2 = Ops::Xor3(g.s2, g.s0, shifted);
    g.s0 = Ops::Xor(g.s0, s3);
    g.s3 = Ops::template RotateLeft64<45>(s3);
    return result;
}

// Four draws in every lane from its next word, byte 0 first, then the
// finished trials of the live lanes counted and started anew. Draws left in
// a word after a trial's last present are skipped, so a trial starts on a
// fresh word: exact, since whether a byte is skipped depends only on the
// bytes before it.
template <class Ops>
[[gnu::always_inline]] inline void PlayWord(TLaneGroup<Ops>& g, typename Ops::TMask live)
{
    const auto random = NextOutputs(g);
    const auto lowSixBits = Ops::Broadcast(0x003F003F);
    const auto third = Ops::Broadcast(ThirdMultiplier * 0x10001U);
    const auto firstPresent = Ops::Broadcast(FirstPresent);
    // The lots of bytes 0 and 2, and of bytes 1 and 3, in 16-bit halves.
    const auto evenLots = Ops::MultiplyHigh16(Ops::And(random, lowSixBits), third);
    const auto oddLots = Ops::MultiplyHigh16(Ops::And(Ops::template ShiftRight32<8>(random), lowSixBits), third);
    Ops::Draw(g, Ops::BitOfLowLot(firstPresent, evenLots));
    Ops::Draw(g, Ops::BitOfLowLot(firstPresent, oddLots));
    // Lots 20 and 21 give bit 31 and no bit.
    Ops::Draw(g, Ops::ShiftLeftEach32(firstPresent, Ops::template ShiftRight32<16>(evenLots)));
    Ops::Draw(g, Ops::ShiftLeftEach32(firstPresent, Ops::template ShiftRight32<16>(oddLots)));
    Ops::FinishTrials(g, live);
}

template <class Ops>
using TGroups = TLaneGroup<Ops>[GroupsInterleaved];

template <class Ops>
inline constexpr int LanesPerPass{GroupsInterleaved * Ops::LanesPerVector};

// Adds the groups' tallies to the pass's counts, by lane.
template <class Ops>
[[gnu::always_inline]] inline void CountTallies(TGroups<Ops>& groups, std::uint32_t* finished, std::uint32_t* hits)
{
    for (int i = 0; i < GroupsInterleaved; ++i) {
        TLaneGroup<Ops>& g = groups[i];
        std::uint32_t* groupFinished = finished + i * Ops::LanesPerVector;
        std::uint32_t* groupHits = hits + i * Ops::LanesPerVector;
        Ops::Store(groupFinished, Ops::Add32(Ops::Load(groupFinished), Ops::template ShiftRight32<5>(g.tally)));
        Ops::Store(groupHits, Ops::Add32(Ops::Load(groupHits), Ops::And(g.tally, Ops::Broadcast(HitBits))));
        g.tally = Ops::Zero();
    }
}

template <class Ops>
[[gnu::always_inline]] inline std::uint32_t FewestTrialsLeft(const std::uint32_t* trialCount,
                                                             const std::uint32_t* finished)
{
    std::uint32_t fewest = trialCount[0] - finished[0];
    for (int lane = 1; lane < LanesPerPass<Ops>; ++lane) {
        fewest = std::min(fewest, trialCount[lane] - finished[lane]);
    }
    return fewest;
}

// Plays the lanes from firstLane on, as many as the groups hold; returns their hits.
template <class Ops>
std::uint64_t PlayPass(const TLanes& lanes, int firstLane)
{
    const std::uint32_t* trialCount = &lanes.TrialCount[firstLane];
    alignas(64) std::uint32_t finished[LanesPerPass<Ops>] = {};
    alignas(64) std::uint32_t hits[LanesPerPass<Ops>] = {};
    TGroups<Ops> groups;
    for (int i = 0; i < GroupsInterleaved; ++i) {
        const int stream = (firstLane + i * Ops::LanesPerVector) / 2;
        groups[i] = {Ops::Load(&lanes.StreamState[0][stream]),
                     Ops::Load(&lanes.StreamState[1][stream]),
                     Ops::Load(&lanes.StreamState[2][stream]),
                     Ops::Load(&lanes.StreamState[3][stream]),
                     Ops::Broadcast(AllPresents),
                     Ops::Broadcast(FirstPresent),
                     Ops::Broadcast(FinishedTrial),
                     Ops::Zero()};
    }

    // Unchecked stretches while every lane has a stretch's worth of trials
    // left; then word by word, each lane only up to its share.
    while (FewestTrialsLeft<Ops>(trialCount, finished) >= StretchWords) {
        for (std::uint32_t word = 0; word < StretchWords; ++word) {
            // Unrolled, so that the groups stay in registers.
#pragma GCC unroll 2
            for (TLaneGroup<Ops>& g : groups) {
                PlayWord(g, Ops::AllLanes());
            }
        }
        CountTallies<Ops>(groups, finished, hits);
    }
    for (;;) {
        typename Ops::TMask live[GroupsInterleaved];
        bool any = false;
        for (int i = 0; i < GroupsInterleaved; ++i) {
            live[i] = Ops::LanesWithTrialsLeft(Ops::Load(trialCount + i * Ops::LanesPerVector),
                                               Ops::Load(finished + i * Ops::LanesPerVector));
            any = any || Ops::Any(live[i]);
        }
        if (!any) {
            break;
        }
#pragma GCC unroll 2
        for (int i = 0; i < GroupsInterleaved; ++i) {
            PlayWord(groups[i], live[i]);
        }
        CountTallies<Ops>(groups, finished, hits);
    }

    std::uint64_t total = 0;
    for (const std::uint32_t count : hits) {
        total += count;
    }
    return total;
}

template <class Ops>
std::uint64_t CountHitsWith(const TLanes& lanes)
{
    std::uint64_t hits = 0;
    for (int firstLane = 0; firstLane < LaneCount; firstLane += LanesPerPass<Ops>) {
        hits += PlayPass<Ops>(lanes, firstLane);
    }
    return hits;
}
