#include <immintrin.h>

#include <algorithm>

// GCC 12's AVX-512 intrinsics start from a deliberately undefined register,
// which its flow analysis then reports as uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "simulation/lane_columns.h"
#include "simulation/lane_trials.h"
#include "simulation/lane_word.h"

// Sixteen lanes to a 512-bit register, each trial in a 32-bit word, all
// LaneCount lanes at once in groups of sixteen, so that the groups' work
// overlaps the latency of each draw. A group's generators fill two registers
// of eight 64-bit states: lane k of the group, k < 8, is 32-bit word 2k, lane
// 8 + k is word 2k + 1. Compiled for AVX-512F per function; called only
// where CanRun says so.
//
// Lemire's rejection almost never happens (16 in 2^32 draws), so stretches
// are played without it while recording the smallest remainder; a stretch
// that met a remainder to reject is played again from its start with the
// rejection step.

#define GESCHENK_AVX512 __attribute__((target("avx512f")))
#define GESCHENK_AVX512_INLINE __attribute__((target("avx512f"), always_inline)) inline

namespace {

constexpr int LanesPerGroup = 16;
constexpr int LanesPerGenerator = LanesPerGroup / 2;
constexpr int GroupCount = LaneCount / LanesPerGroup;
static_assert(LaneCount % LanesPerGroup == 0);

using lane_word::FirstPresent;
using lane_word::LastPresent;
using lane_word::NewTrial;

struct TGenerators {
    __m512i s0, s1, s2, s3;  // xoshiro256++ states, one per 64-bit lane
};

struct TGroup {
    TGenerators low, high;  // the generators of even and of odd 32-bit words
    __m512i word;           // the trials
    __m512i nextPerson;     // FirstPresent << (person to receive the next present)
    __m512i recent;         // finished words added up since the last count
    __m512i hits;
    __m512i finished;       // trials finished
    __m512i trialCount;     // the lane's share of trials
};

using TGroups = TGroup[GroupCount];

GESCHENK_AVX512_INLINE __m512i Broadcast32(std::uint32_t value)
{
    return _mm512_set1_epi32(static_cast<int>(value));
}

GESCHENK_AVX512_INLINE __m512i Broadcast64(std::uint64_t value)
{
    return _mm512_set1_epi64(static_cast<long long>(value));
}

// xoshiro256++'s Next in every 64-bit lane.
GESCHENK_AVX512_INLINE __m512i NextOutput(TGenerators& g)
{
    const __m512i result = _mm512_add_epi64(_mm512_rol_epi64(_mm512_add_epi64(g.s0, g.s3), 23), g.s0);
    const __m512i shifted = _mm512_slli_epi64(g.s1, 17);
    const __m512i s3 = _mm512_xor_si512(g.s3, g.s1);
    constexpr int xor3 = 0x96;
    g.s1 = _mm512_ternarylogic_epi64(g.s1, g.s2, g.s0, xor3);
    g.s2 = _mm512_ternarylogic_epi64(g.s2, g.s0, shifted, xor3);
    g.s0 = _mm512_xor_si512(g.s0, s3);
    g.s3 = _mm512_rol_epi64(s3, 45);
    return result;
}

// The lanes that still have trials to play. Both counts are below 2^31, so
// the signed comparison is exact.
GESCHENK_AVX512_INLINE __mmask16 HasTrialsLeft(const TGroup& group)
{
    const __m512i finished = _mm512_add_epi32(group.finished, _mm512_srli_epi32(group.recent, 5));
    return _mm512_cmplt_epi32_mask(finished, group.trialCount);
}

GESCHENK_AVX512_INLINE void CountRecentTrials(TGroup& group)
{
    group.finished = _mm512_add_epi32(group.finished, _mm512_srli_epi32(group.recent, 5));
    group.hits = _mm512_add_epi32(group.hits, _mm512_and_si512(group.recent, Broadcast32(lane_word::HitBits)));
    group.recent = _mm512_setzero_si512();
}

// One draw in every lane from the 32 random bits in the low halves of
// evenRandom and oddRandom. Lanes that have played their share (only checked
// when limited) keep drawing but finish no more trials. Without the rejection
// step, the smallest remainder goes into smallestRemainder, in the low half
// of each 64-bit lane.
template <bool limited, bool rejecting>
GESCHENK_AVX512_INLINE void Draw(TGroup& group, __m512i evenRandom, __m512i oddRandom, __m512i& smallestRemainder)
{
    // Lemire's products: the lot in the high half, the remainder in the low.
    const __m512i evenProduct = _mm512_mul_epu32(evenRandom, Broadcast64(PersonCount));
    const __m512i oddProduct = _mm512_mul_epu32(oddRandom, Broadcast64(PersonCount));
    constexpr __mmask16 oddWords = 0xAAAA;
    const __m512i lots = _mm512_mask_mov_epi32(_mm512_srli_epi64(evenProduct, 32), oddWords, oddProduct);
    const __m512i lotBit = _mm512_sllv_epi32(Broadcast32(FirstPresent), lots);
    __mmask16 fair = 0xFFFF;
    if constexpr (rejecting) {
        const __m512i remainders = _mm512_mask_mov_epi32(evenProduct, oddWords, _mm512_slli_epi64(oddProduct, 32));
        fair = _mm512_test_epi32_mask(remainders, Broadcast32(lane_word::FairRemainderBits));
    } else {
        smallestRemainder = _mm512_min_epu32(smallestRemainder, _mm512_min_epu32(evenProduct, oddProduct));
    }
    const __mmask16 accepted = _mm512_mask_test_epi32_mask(fair, group.word, lotBit);
    const __mmask16 ownPresent = _mm512_mask_cmpeq_epi32_mask(accepted, lotBit, group.nextPerson);
    const __mmask16 lastPerson = _mm512_cmpeq_epi32_mask(group.nextPerson, Broadcast32(LastPresent));
    __mmask16 finished = accepted & lastPerson;
    if constexpr (limited) {
        finished &= HasTrialsLeft(group);
    }
    __m512i word = _mm512_mask_xor_epi32(group.word, accepted, group.word, lotBit);
    word = _mm512_mask_or_epi32(word, ownPresent, word, Broadcast32(lane_word::OwnPresent));
    group.recent = _mm512_mask_add_epi32(group.recent, finished, group.recent, word);
    group.word = _mm512_mask_mov_epi32(word, finished, Broadcast32(NewTrial));
    const __m512i nextPerson = _mm512_mask_add_epi32(group.nextPerson, accepted, group.nextPerson, group.nextPerson);
    group.nextPerson = _mm512_mask_mov_epi32(nextPerson, finished, Broadcast32(FirstPresent));
}

// Two draws in every lane of every group from the generators' next outputs:
// high halves first.
template <bool limited, bool rejecting>
GESCHENK_AVX512_INLINE void DrawTwice(TGroups& groups, __m512i& smallestRemainder)
{
#pragma GCC unroll 4
    for (TGroup& group : groups) {
        const __m512i even = NextOutput(group.low);
        const __m512i odd = NextOutput(group.high);
        Draw<limited, rejecting>(group, _mm512_srli_epi64(even, 32), _mm512_srli_epi64(odd, 32), smallestRemainder);
        Draw<limited, rejecting>(group, even, odd, smallestRemainder);
    }
}

GESCHENK_AVX512_INLINE void CountRecentTrials(TGroups& groups)
{
    for (TGroup& group : groups) {
        CountRecentTrials(group);
    }
}

GESCHENK_AVX512_INLINE std::uint32_t FewestTrialsLeft(const TGroups& groups)
{
    __m512i fewest = _mm512_sub_epi32(groups[0].trialCount, groups[0].finished);
    for (const TGroup& group : groups) {
        fewest = _mm512_min_epi32(fewest, _mm512_sub_epi32(group.trialCount, group.finished));
    }
    return static_cast<std::uint32_t>(_mm512_reduce_min_epi32(fewest));
}

GESCHENK_AVX512_INLINE bool AnyTrialsLeft(const TGroups& groups)
{
    __mmask16 any = 0;
    for (const TGroup& group : groups) {
        any |= HasTrialsLeft(group);
    }
    return any != 0;
}

GESCHENK_AVX512_INLINE bool AnyUnfair(__m512i smallestRemainder)
{
    return _mm512_testn_epi64_mask(smallestRemainder, Broadcast64(lane_word::FairRemainderBits)) != 0;
}

GESCHENK_AVX512_INLINE TGenerators LoadGenerators(const TLaneColumns<LanesPerGroup>& columns, int first)
{
    return {_mm512_load_si512(&columns.State[0][first]), _mm512_load_si512(&columns.State[1][first]),
            _mm512_load_si512(&columns.State[2][first]), _mm512_load_si512(&columns.State[3][first])};
}

}  // namespace

GESCHENK_AVX512 std::uint64_t CountHitsAvx512(const TLanes& lanes)
{
    TGroups groups;
    for (int i = 0; i < GroupCount; ++i) {
        const TLaneColumns<LanesPerGroup> columns(&lanes[i * LanesPerGroup]);
        groups[i] = {LoadGenerators(columns, 0),
                     LoadGenerators(columns, LanesPerGenerator),
                     Broadcast32(NewTrial),
                     Broadcast32(FirstPresent),
                     _mm512_setzero_si512(),
                     _mm512_setzero_si512(),
                     _mm512_setzero_si512(),
                     _mm512_load_si512(columns.TrialCountByWord)};
    }

    // Unchecked stretches while every lane has more trials left than it can
    // finish in one; then draw by draw with the limit.
    constexpr std::uint32_t stretch = 16;
    __m512i unused;
    while (FewestTrialsLeft(groups) > lane_word::MostTrialsFinishedIn(stretch * lane_word::DrawsPerOutput)) {
        TGroups start;
        std::copy(std::begin(groups), std::end(groups), std::begin(start));
        __m512i smallestRemainder = Broadcast64(~std::uint64_t{0});
        for (std::uint32_t output = 0; output < stretch; ++output) {
            DrawTwice<false, false>(groups, smallestRemainder);
        }
        if (AnyUnfair(smallestRemainder)) {
            std::copy(std::begin(start), std::end(start), std::begin(groups));
            for (std::uint32_t output = 0; output < stretch; ++output) {
                DrawTwice<false, true>(groups, unused);
            }
        }
        CountRecentTrials(groups);
    }
    while (AnyTrialsLeft(groups)) {
        DrawTwice<true, true>(groups, unused);
        CountRecentTrials(groups);
    }

    std::uint64_t hits = 0;
    for (const TGroup& group : groups) {
        alignas(64) std::uint32_t counts[LanesPerGroup];
        _mm512_store_si512(counts, group.hits);
        for (const std::uint32_t count : counts) {
            hits += count;
        }
    }
    return hits;
}
