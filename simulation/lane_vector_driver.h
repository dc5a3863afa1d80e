#pragma once

// The vector kernels' trial loop, written once over a struct of operations
// (Ops) for each instruction set, which LaneOperations below spells out. A
// kernel's .cpp includes this header after switching on its target, so that
// everything here is compiled for it.
//
// The kernel includes the headers below before its target pragma, so that
// the standard library is not compiled for the target.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <utility>

#include "platform/xoshiro256.h"
#include "simulation/lane_byte_rule.h"
#include "simulation/lane_trials.h"
#include "simulation/simulation.h"

// A lane's trial in three 32-bit words:
//   Untaken     presents not yet handed out, present k at bit 11 + k;
//   NextPerson  bit 11 + (persons served): the person to receive the next present;
//   Own         bit 5, and the bit of every present that went to its own person.
// A draw is a bit: its lot's present bit, or for a byte drawn again bit 31,
// bit 0 or none, never a present. Where Untaken has the bit the draw is
// kept: Own |= bit & NextPerson, and NextPerson moves on; Untaken loses the
// bit either way. A finished trial has no presents left, and min(Own, 33) is
// then 32, or 33 for a hit.
inline constexpr std::uint32_t FirstPresent = 1U << 11;
inline constexpr std::uint32_t AllPresents = ((1U << PersonCount) - 1) * FirstPresent;
inline constexpr std::uint32_t FinishedTrial = 1U << 5;
inline constexpr std::uint32_t FinishedHit = FinishedTrial + 1;
inline constexpr std::uint32_t HitBits = FinishedTrial - 1;
// A finished trial's next person: every present handed out, so moved on 20
// times from the first present's bit, to bit 31.
inline constexpr std::uint32_t PastLastPerson = FirstPresent << PersonCount;
static_assert(PastLastPerson == 1U << 31);

// A tally adds up the finished trials' 32 or 33, counting trials from bit 5
// and hits below it. A trial takes more than a word's four draws, so a lane
// finishes at most one trial a word; stretches of 31 words keep the hits in
// their five bits.
inline constexpr std::uint32_t StretchWords = HitBits;

// The lanes of one register and their trials.
template <class Ops>
struct TLaneGroup {
    using TVector = typename Ops::TVector;
    TVector S0, S1, S2, S3;  // xoshiro256++ states of LanesPerVector / 2 consecutive streams
    TVector Untaken, NextPerson, Own;
    TVector Tally;  // finished trials since they were last counted
};

// What a kernel's Ops gives: TVector (32-bit lanes) and TMask (a condition
// per lane); how many lanes a vector holds and how many groups are played
// in turn, so that one group's work fills the latency of the others' (as
// many as the registers hold); the plain vector operations; and the few
// steps that differ between instruction sets: a lot's present bit from the
// low and from the high 16-bit half of a word, Draw, FinishTrials and the
// lanes' conditions.
// clang-format off
template <class Ops>
concept LaneOperations = requires(typename Ops::TVector v, typename Ops::TMask mask, TLaneGroup<Ops>& group,
                                  std::uint32_t word, std::uint32_t* memory) {
    { Ops::LanesPerVector } -> std::convertible_to<int>;
    { Ops::GroupsInterleaved } -> std::convertible_to<int>;
    { Ops::Broadcast(word) } -> std::same_as<typename Ops::TVector>;
    { Ops::Zero() } -> std::same_as<typename Ops::TVector>;
    { Ops::Load(memory) } -> std::same_as<typename Ops::TVector>;
    Ops::Store(memory, v);
    { Ops::Add32(v, v) } -> std::same_as<typename Ops::TVector>;
    { Ops::Add64(v, v) } -> std::same_as<typename Ops::TVector>;
    { Ops::And(v, v) } -> std::same_as<typename Ops::TVector>;
    { Ops::Xor(v, v) } -> std::same_as<typename Ops::TVector>;
    { Ops::Xor3(v, v, v) } -> std::same_as<typename Ops::TVector>;
    { Ops::template ShiftLeft64<1>(v) } -> std::same_as<typename Ops::TVector>;
    { Ops::template ShiftRight32<1>(v) } -> std::same_as<typename Ops::TVector>;
    { Ops::template RotateLeft64<1>(v) } -> std::same_as<typename Ops::TVector>;
    { Ops::MultiplyHigh16(v, v) } -> std::same_as<typename Ops::TVector>;
    // The present bit of the lot in each 32-bit lane's low or high 16 bits:
    // lot 20 gives bit 31 or none, lot 21 bit 31, bit 0 or none.
    { Ops::BitOfLowLot(v, v) } -> std::same_as<typename Ops::TVector>;
    { Ops::BitOfHighLot(v, v) } -> std::same_as<typename Ops::TVector>;
    Ops::Draw(group, v);
    Ops::FinishTrials(group, mask);
    { Ops::AllLanes() } -> std::same_as<typename Ops::TMask>;
    { Ops::LanesWithTrialsLeft(v, v) } -> std::same_as<typename Ops::TMask>;
    { Ops::Any(mask) } -> std::same_as<bool>;
};
// clang-format on

// xoshiro256++'s Next in every 64-bit lane. Read as 32-bit words, the
// outputs are the lanes' halves (LaneHalf) in lane order.
template <class Ops>
[[gnu::always_inline]] inline typename Ops::TVector NextOutputs(TLaneGroup<Ops>& g)
{
    using platform::TXoshiro256;
    const auto result =
        Ops::Add64(Ops::template RotateLeft64<TXoshiro256::ResultRotation>(Ops::Add64(g.S0, g.S3)), g.S0);
    const auto shifted = Ops::template ShiftLeft64<TXoshiro256::StateShift>(g.S1);
    const auto s3 = Ops::Xor(g.S3, g.S1);
    g.S1 = Ops::Xor3(g.S1, g.S2, g.S0);
    g.S2 = Ops::Xor3(g.S2, g.S0, shifted);
    g.S0 = Ops::Xor(g.S0, s3);
    g.S3 = Ops::template RotateLeft64<TXoshiro256::StateRotation>(s3);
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
    Ops::Draw(g, Ops::BitOfHighLot(firstPresent, evenLots));
    Ops::Draw(g, Ops::BitOfHighLot(firstPresent, oddLots));
    Ops::FinishTrials(g, live);
}

// The groups played in turn: a batch of lanes.
template <class Ops>
using TBatch = TLaneGroup<Ops>[Ops::GroupsInterleaved];

template <class Ops>
inline constexpr int LanesPerBatch = int{Ops::GroupsInterleaved} * Ops::LanesPerVector;

template <class TPlay, int... i>
[[gnu::always_inline]] inline void CallEach(TPlay& play, std::integer_sequence<int, i...>)
{
    (play(i), ...);
}

// Calls play(i) for every group i of a batch, each call written out, so that
// the groups stay in registers.
template <class Ops, class TPlay>
[[gnu::always_inline]] inline void ForEachGroup(TPlay play)
{
    CallEach(play, std::make_integer_sequence<int, Ops::GroupsInterleaved>{});
}

// Adds the groups' tallies to the batch's counts, by lane.
template <class Ops>
[[gnu::always_inline]] inline void CountTallies(TBatch<Ops>& groups, std::uint32_t* finished, std::uint32_t* hits)
{
    for (int i = 0; i < Ops::GroupsInterleaved; ++i) {
        TLaneGroup<Ops>& g = groups[i];
        std::uint32_t* groupFinished = finished + i * Ops::LanesPerVector;
        std::uint32_t* groupHits = hits + i * Ops::LanesPerVector;
        Ops::Store(groupFinished, Ops::Add32(Ops::Load(groupFinished), Ops::template ShiftRight32<5>(g.Tally)));
        Ops::Store(groupHits, Ops::Add32(Ops::Load(groupHits), Ops::And(g.Tally, Ops::Broadcast(HitBits))));
        g.Tally = Ops::Zero();
    }
}

template <class Ops>
[[gnu::always_inline]] inline std::uint32_t FewestTrialsLeft(const std::uint32_t* trialCount,
                                                             const std::uint32_t* finished)
{
    std::uint32_t fewest = trialCount[0] - finished[0];
    for (int lane = 1; lane < LanesPerBatch<Ops>; ++lane) {
        fewest = std::min(fewest, trialCount[lane] - finished[lane]);
    }
    return fewest;
}

// Plays the lanes from firstLane on, as many as a batch holds; returns their hits.
template <class Ops>
std::uint64_t PlayBatch(const TLanes& lanes, int firstLane)
{
    const std::uint32_t* trialCount = &lanes.TrialCount[firstLane];
    alignas(64) std::uint32_t finished[LanesPerBatch<Ops>] = {};
    alignas(64) std::uint32_t hits[LanesPerBatch<Ops>] = {};
    TBatch<Ops> groups;
    for (int i = 0; i < Ops::GroupsInterleaved; ++i) {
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
            ForEachGroup<Ops>([&](int i) __attribute__((always_inline)) { PlayWord(groups[i], Ops::AllLanes()); });
        }
        CountTallies<Ops>(groups, finished, hits);
    }
    for (;;) {
        typename Ops::TMask live[Ops::GroupsInterleaved];
        bool any = false;
        for (int i = 0; i < Ops::GroupsInterleaved; ++i) {
            live[i] = Ops::LanesWithTrialsLeft(Ops::Load(trialCount + i * Ops::LanesPerVector),
                                               Ops::Load(finished + i * Ops::LanesPerVector));
            any = any || Ops::Any(live[i]);
        }
        if (!any) {
            break;
        }
        ForEachGroup<Ops>([&](int i) __attribute__((always_inline)) { PlayWord(groups[i], live[i]); });
        CountTallies<Ops>(groups, finished, hits);
    }

    std::uint64_t total = 0;
    for (const std::uint32_t count : hits) {
        total += count;
    }
    return total;
}

template <LaneOperations Ops>
std::uint64_t CountHitsWith(const TLanes& lanes)
{
    static_assert(LaneCount % LanesPerBatch<Ops> == 0, "a batch's lanes must not run past the last lane");
    std::uint64_t hits = 0;
    for (int firstLane = 0; firstLane < LaneCount; firstLane += LanesPerBatch<Ops>) {
        hits += PlayBatch<Ops>(lanes, firstLane);
    }
    return hits;
}
