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

// A lane's trial in three 32-bit words, the presents at twenty bits in a row
// from the kernel's TLayout::FirstPresent on:
//   Untaken     presents not yet handed out, present k at FirstPresent << k;
//   NextPerson  FirstPresent << (persons served): the person to receive the next present;
//   Own         bit 5, and the bit of every present that went to its own person.
// A draw is a bit: its lot's present bit, or for a byte drawn again a bit
// that is no present's, or none. Where Untaken has the bit the draw is
// kept: Own |= bit & NextPerson, and NextPerson moves on; Untaken loses the
// bit either way. A finished trial has no presents left, and min(Own, 33) is
// then 32, or 33 for a hit.
inline constexpr std::uint32_t FinishedTrial = 1U << 5;
inline constexpr std::uint32_t FinishedHit = FinishedTrial + 1;
inline constexpr std::uint32_t HitBits = FinishedTrial - 1;

// Where a kernel keeps the presents (its Ops::TLayout): the bits its way of
// turning a lot into a bit gives, so a layout belongs to its kernel.
template <int FirstPresentBit>
struct TLaneLayout {
    static constexpr std::uint32_t FirstPresent = 1U << FirstPresentBit;
    static constexpr std::uint32_t AllPresents = ((1U << PersonCount) - 1) * FirstPresent;
    // A finished trial's next person: every present handed out, so moved on
    // 20 times from the first present's bit.
    static constexpr std::uint32_t PastLastPerson = FirstPresent << PersonCount;
    static_assert(FirstPresent > FinishedHit, "a hit's present bit must lie above the finished trial's");
    static_assert(FirstPresentBit + PersonCount < 32, "the next person must not leave the word");
};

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
// per lane); its TLayout; how many lanes a vector holds and how many groups
// are played in turn, so that one group's work fills the latency of the
// others' (as many as the registers hold); the plain vector operations; and
// the few steps that differ between instruction sets: a lot's present bit
// from the low and from the high 16-bit half of a word, Draw, FinishTrials
// and the lanes' conditions. Ops may also give GeneratorsAhead (see
// PlayStretch).
// clang-format off
template <class Ops>
concept LaneOperations = requires(typename Ops::TVector v, typename Ops::TMask mask, TLaneGroup<Ops>& group,
                                  std::uint32_t word, std::uint32_t* memory) {
    { Ops::TLayout::FirstPresent } -> std::convertible_to<std::uint32_t>;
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
    // lots 20 and 21 give no present's bit.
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

// Four draws in every lane from its word random, byte 0 first, then the
// finished trials of the live lanes counted and started anew. Draws left in
// a word after a trial's last present are skipped, so a trial starts on a
// fresh word: exact, since whether a byte is skipped depends only on the
// bytes before it.
template <class Ops>
[[gnu::always_inline]] inline void PlayDrawnWord(TLaneGroup<Ops>& g, typename Ops::TVector random,
                                                 typename Ops::TMask live)
{
    const auto lowSixBits = Ops::Broadcast(0x003F003F);
    const auto third = Ops::Broadcast(ThirdMultiplier * 0x10001U);
    const auto firstPresent = Ops::Broadcast(Ops::TLayout::FirstPresent);
    // The lots of bytes 0 and 2, and of bytes 1 and 3, in 16-bit halves.
    const auto evenLots = Ops::MultiplyHigh16(Ops::And(random, lowSixBits), third);
    const auto oddLots = Ops::MultiplyHigh16(Ops::And(Ops::template ShiftRight32<8>(random), lowSixBits), third);
    Ops::Draw(g, Ops::BitOfLowLot(firstPresent, evenLots));
    Ops::Draw(g, Ops::BitOfLowLot(firstPresent, oddLots));
    Ops::Draw(g, Ops::BitOfHighLot(firstPresent, evenLots));
    Ops::Draw(g, Ops::BitOfHighLot(firstPresent, oddLots));
    Ops::FinishTrials(g, live);
}

// The same from the lanes' next word.
template <class Ops>
[[gnu::always_inline]] inline void PlayWord(TLaneGroup<Ops>& g, typename Ops::TMask live)
{
    PlayDrawnWord(g, NextOutputs(g), live);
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

// Calls play(i) for i from 0 to count - 1, each call written out, so that
// the groups it names stay in registers.
template <int count, class TPlay>
[[gnu::always_inline]] inline void ForEachIndex(TPlay play)
{
    CallEach(play, std::make_integer_sequence<int, count>{});
}

// Calls play(i) for every group i of a batch.
template <class Ops, class TPlay>
[[gnu::always_inline]] inline void ForEachGroup(TPlay play)
{
    ForEachIndex<Ops::GroupsInterleaved>(play);
}

// How many groups' generators a kernel steps side by side, for a whole
// stretch, before the draws (Ops::GeneratorsAhead); 0 where it takes each
// word's draws right after its generator's step.
template <class Ops>
inline constexpr int GeneratorsAhead = [] {
    if constexpr (requires { Ops::GeneratorsAhead; }) {
        return int{Ops::GeneratorsAhead};
    } else {
        return 0;
    }
}();

// One unchecked stretch of every group: StretchWords words, with every lane
// live. Where the engine's registers cannot hold the generators and the
// trials of all groups at once (WebAssembly's, whose engines then keep the
// loop's vectors in memory), the generators first fill a buffer, a few
// groups side by side, and the draws then read it.
template <class Ops>
[[gnu::always_inline]] inline void PlayStretch(TBatch<Ops>& groups)
{
    constexpr int ahead = GeneratorsAhead<Ops>;
    if constexpr (ahead == 0) {
        for (std::uint32_t word = 0; word < StretchWords; ++word) {
            ForEachGroup<Ops>([&](int i) __attribute__((always_inline)) { PlayWord(groups[i], Ops::AllLanes()); });
        }
    } else {
        static_assert(Ops::GroupsInterleaved % ahead == 0, "the generators must go in equal shares");
        alignas(64) typename Ops::TVector words[StretchWords][Ops::GroupsInterleaved];
        ForEachIndex<Ops::GroupsInterleaved / ahead>([&](int share) __attribute__((always_inline)) {
            for (std::uint32_t word = 0; word < StretchWords; ++word) {
                ForEachIndex<ahead>([&](int i) __attribute__((always_inline)) {
                    words[word][share * ahead + i] = NextOutputs(groups[share * ahead + i]);
                });
            }
        });
        for (std::uint32_t word = 0; word < StretchWords; ++word) {
            ForEachGroup<Ops>([&](int i) __attribute__((always_inline)) {
                PlayDrawnWord(groups[i], words[word][i], Ops::AllLanes());
            });
        }
    }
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
                     Ops::Broadcast(Ops::TLayout::AllPresents),
                     Ops::Broadcast(Ops::TLayout::FirstPresent),
                     Ops::Broadcast(FinishedTrial),
                     Ops::Zero()};
    }

    // Unchecked stretches while every lane has a stretch's worth of trials
    // left; then word by word, each lane only up to its share.
    while (FewestTrialsLeft<Ops>(trialCount, finished) >= StretchWords) {
        PlayStretch<Ops>(groups);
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
