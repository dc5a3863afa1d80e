#if defined(__x86_64__)

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <immintrin.h>
#include <utility>

#include "platform/xoshiro256.h"
#include "simulation/lane_byte_rule.h"
#include "simulation/lane_target.h"
#include "simulation/lane_trials.h"
#include "simulation/simulation.h"

// Four lanes to a 128-bit register, for the x86-64 processors without AVX2
// (the Celeron and Pentium Silver of cheap laptops among them). SSE has no
// per-lane shift, so a lot's present bit comes from two byte shuffles
// (pshufb) and the next person moves on by adding itself where the draw is
// kept (psignd): both SSSE3. Called only where CanRun says so.
GESCHENK_LANE_TARGET_BEGIN("ssse3")

#include "simulation/lane_vector_driver.h"

namespace {

struct TSsse3 {
    using TVector = __m128i;
    using TMask = __m128i;
    using TGroup = TLaneGroup<TSsse3>;
    using TLayout = TLaneLayout<11>;
    static constexpr int LanesPerVector = 4;
    // Two groups in turn, so that one group's work fills the latency of the
    // other's, though sixteen registers cannot hold both.
    static constexpr int GroupsInterleaved = 2;

    [[gnu::always_inline]] static TVector Broadcast(std::uint32_t value)
    {
        return _mm_set1_epi32(static_cast<int>(value));
    }
    [[gnu::always_inline]] static TVector Zero() { return _mm_setzero_si128(); }
    [[gnu::always_inline]] static TVector Load(const void* from)
    {
        return _mm_loadu_si128(static_cast<const __m128i*>(from));
    }
    [[gnu::always_inline]] static void Store(void* to, TVector v) { _mm_storeu_si128(static_cast<__m128i*>(to), v); }
    [[gnu::always_inline]] static TVector Add32(TVector a, TVector b) { return _mm_add_epi32(a, b); }
    [[gnu::always_inline]] static TVector Add64(TVector a, TVector b) { return _mm_add_epi64(a, b); }
    [[gnu::always_inline]] static TVector And(TVector a, TVector b) { return _mm_and_si128(a, b); }
    [[gnu::always_inline]] static TVector Xor(TVector a, TVector b) { return _mm_xor_si128(a, b); }
    [[gnu::always_inline]] static TVector Xor3(TVector a, TVector b, TVector c) { return Xor(Xor(a, b), c); }
    template <int n>
    [[gnu::always_inline]] static TVector ShiftLeft64(TVector v)
    {
        return _mm_slli_epi64(v, n);
    }
    template <int n>
    [[gnu::always_inline]] static TVector ShiftRight32(TVector v)
    {
        return _mm_srli_epi32(v, n);
    }
    template <int n>
    [[gnu::always_inline]] static TVector RotateLeft64(TVector v)
    {
        return _mm_or_si128(_mm_slli_epi64(v, n), _mm_srli_epi64(v, 64 - n));
    }
    [[gnu::always_inline]] static TVector MultiplyHigh16(TVector a, TVector b) { return _mm_mulhi_epu16(a, b); }

    // The present bit of the lot q in byte 0 (lowByte 0) or byte 2 (lowByte
    // 2) of each lane. q is copied into the lane's four bytes, and each byte
    // gets an offset that makes it the index into a table of the eight bits a
    // byte can hold: entries 8..15 hold 1 << 0..7, entries 0..7 nothing, and
    // an index from 128 up gives 0. Byte 1 (bits 8..15) adds 123, so lots 0..4
    // index entries 11..15 and give bits 11..15; byte 2 adds 115, so lots
    // 5..12 give bits 16..23 and lots 0..4 the empty entries 3..7; byte 3
    // adds 251 (-5), so lots 13..20 give bits 24..31, lots 5..12 the empty
    // entries 0..7, lot 21 the empty entry 0 (index 16) and lots 0..4
    // indexes from 251 up; byte 0 adds 128 and is always 0. Lot 20 thus
    // gives bit 31 and lot 21 none.
    [[gnu::always_inline]] static TVector BitOfLotInByte(TVector lots, TVector copy)
    {
        const TVector offsets = Broadcast(0xFB737B80);
        const TVector bitOfIndex = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 8, 16, 32, 64, -128);
        return _mm_shuffle_epi8(bitOfIndex, _mm_add_epi8(_mm_shuffle_epi8(lots, copy), offsets));
    }
    [[gnu::always_inline]] static TVector BitOfLowLot(TVector, TVector lots)
    {
        return BitOfLotInByte(lots, _mm_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12));
    }
    [[gnu::always_inline]] static TVector BitOfHighLot(TVector, TVector lots)
    {
        return BitOfLotInByte(lots, _mm_setr_epi8(2, 2, 2, 2, 6, 6, 6, 6, 10, 10, 10, 10, 14, 14, 14, 14));
    }

    // Where the draw is kept, kept is a present's bit (never bit 31, so
    // positive) and psignd gives NextPerson, which then moves on by doubling;
    // elsewhere kept is 0 and so is the step.
    [[gnu::always_inline]] static void Draw(TGroup& g, TVector bit)
    {
        const TVector kept = _mm_and_si128(g.Untaken, bit);
        g.Untaken = _mm_xor_si128(g.Untaken, kept);
        g.Own = _mm_or_si128(g.Own, _mm_and_si128(kept, g.NextPerson));
        g.NextPerson = _mm_add_epi32(g.NextPerson, _mm_sign_epi32(g.NextPerson, kept));
    }

    // No blend: where a trial finished, Untaken is 0 and NextPerson bit 31,
    // so an or and an xor start them anew, and Own keeps its bit 5 in every
    // lane. min(Own, 33) without SSE4.1's pminud: Own is 32 unless a hit
    // added a present's bit.
    [[gnu::always_inline]] static void FinishTrials(TGroup& g, TMask live)
    {
        const TMask finished = _mm_and_si128(_mm_cmpeq_epi32(g.Untaken, Zero()), live);
        const TVector trialAndHit =
            _mm_add_epi32(_mm_cmpeq_epi32(g.Own, Broadcast(FinishedTrial)), Broadcast(FinishedHit));
        g.Tally = _mm_add_epi32(g.Tally, _mm_and_si128(finished, trialAndHit));
        g.Untaken = _mm_or_si128(g.Untaken, _mm_and_si128(finished, Broadcast(TLayout::AllPresents)));
        g.NextPerson = _mm_xor_si128(
            g.NextPerson, _mm_and_si128(finished, Broadcast(TLayout::PastLastPerson ^ TLayout::FirstPresent)));
        g.Own = _mm_or_si128(_mm_andnot_si128(finished, g.Own), Broadcast(FinishedTrial));
    }

    [[gnu::always_inline]] static TMask AllLanes() { return _mm_set1_epi32(-1); }
    // Shares of a run stay below 2^31, so the signed comparison is exact.
    [[gnu::always_inline]] static TMask LanesWithTrialsLeft(TVector trialCount, TVector finished)
    {
        return _mm_cmpgt_epi32(trialCount, finished);
    }
    [[gnu::always_inline]] static bool Any(TMask lanes) { return _mm_movemask_epi8(lanes) != 0; }
};

}  // namespace

std::uint64_t CountHitsSsse3(const TLanes& lanes)
{
    return CountHitsWith<TSsse3>(lanes);
}

GESCHENK_LANE_TARGET_END

#endif
