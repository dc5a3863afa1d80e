#include <immintrin.h>

#include <algorithm>

#include "simulation/lane_columns.h"
#include "simulation/lane_trials.h"
#include "simulation/lane_word.h"

// Eight lanes to a 256-bit register, each trial in a 32-bit word, all
// LaneCount lanes at once in groups of eight, so that the groups' work
// overlaps the latency of each draw. A group's generators fill two registers
// of four 64-bit states: lane k of the group, k < 4, is 32-bit word 2k, lane
// 4 + k is word 2k + 1. AVX2 has no mask registers: a lane's condition is a
// word of all ones. Compiled for AVX2 per function; called only where CanRun
// says so.
//
// Lemire's rejection almost never happens (16 in 2^32 draws), so stretches
// are played without it while recording the smallest remainder; a stretch
// that met a remainder to reject is played again from its start with the
// rejection step.

#define GESCHENK_AVX2 __attribute__((target("avx2")))
#define GESCHENK_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

namespace {

constexpr int LanesPerGroup = 8;
constexpr int LanesPerGenerator = LanesPerGroup / 2;
constexpr int GroupCount = LaneCount / LanesPerGroup;
static_assert(LaneCount % LanesPerGroup == 0);

using lane_word::FirstPresent;
using lane_word::NewTrial;

struct TGenerators {
    __m256i s0, s1, s2, s3;  // xoshiro256++ states, one per 64-bit lane
};

struct TGroup {
    TGenerators low, high;  // the generators of 32-bit words 0, 2, 4, 6 and 1, 3, 5, 7
    __m256i word;           // the trials
    __m256i nextPerson;     // FirstPresent << (person to receive the next present)
    __m256i recent;         // finished words added up since the last count
    __m256i hits;
    __m256i finished;       // trials finished
    __m256i trialCount;     // the lane's share of trials
};

using TGroups = TGroup[GroupCount];

GESCHENK_AVX2_INLINE __m256i Broadcast32(std::uint32_t value)
{
    return _mm256_set1_epi32(static_cast<int>(value));
}

GESCHENK_AVX2_INLINE __m256i Broadcast64(std::uint64_t value)
{
    return _mm256_set1_epi64x(static_cast<long long>(value));
}

// sign < 0 ? ifTrue : ifFalse, word by word.
GESCHENK_AVX2_INLINE __m256i SelectBySign(__m256i sign, __m256i ifTrue, __m256i ifFalse)
{
    return _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(ifFalse), _mm256_castsi256_ps(ifTrue),
                                                 _mm256_castsi256_ps(sign)));
}

GESCHENK_AVX2_INLINE __m256i RotateLeft(__m256i x, int k)
{
    return _mm256_or_si256(_mm256_slli_epi64(x, k), _mm256_srli_epi64(x, 64 - k));
}

// xoshiro256++'s Next in every 64-bit lane.
GESCHENK_AVX2_INLINE __m256i NextOutput(TGenerators& g)
{
    const __m256i result = _mm256_add_epi64(RotateLeft(_mm256_add_epi64(g.s0, g.s3), 23), g.s0);
    const __m256i shifted = _mm256_slli_epi64(g.s1, 17);
    g.s2 = _mm256_xor_si256(g.s2, g.s0);
    g.s3 = _mm256_xor_si256(g.s3, g.s1);
    g.s1 = _mm256_xor_si256(g.s1, g.s2);
    g.s0 = _mm256_xor_si256(g.s0, g.s3);
    g.s2 = _mm256_xor_si256(g.s2, shifted);
    g.s3 = RotateLeft(g.s3, 45);
    return result;
}

// Trials left, as all ones where the lane still has some. Both counts are
// below 2^31, so the signed comparison is exact.
GESCHENK_AVX2_INLINE __m256i HasTrialsLeft(const TGroup& group)
{
    const __m256i finished = _mm256_add_epi32(group.finished, _mm256_srli_epi32(group.recent, 5));
    return _mm256_cmpgt_epi32(group.trialCount, finished);
}

GESCHENK_AVX2_INLINE void CountRecentTrials(TGroup& group)
{
    group.finished = _mm256_add_epi32(group.finished, _mm256_srli_epi32(group.recent, 5));
    group.hits = _mm256_add_epi32(group.hits, _mm256_and_si256(group.recent, Broadcast32(lane_word::HitBits)));
    group.recent = _mm256_setzero_si256();
}

// One draw in every lane from the 32 random bits in the low halves of lowRandom
// (for words 0, 2, 4, 6) and highRandom (words 1, 3, 5, 7). Lanes that have
// played their share (only checked when limited) keep drawing but finish no
// more trials. Without the rejection step, the smallest remainder goes into
// smallestRemainder, in the low half of each 64-bit lane.
template <bool limited, bool rejecting>
GESCHENK_AVX2_INLINE void Draw(TGroup& group, __m256i lowRandom, __m256i highRandom, __m256i& smallestRemainder)
{
    const __m256i zero = _mm256_setzero_si256();
    // Lemire's products: the lot in the high half, the remainder in the low.
    const __m256i lowProduct = _mm256_mul_epu32(lowRandom, Broadcast64(PersonCount));
    const __m256i highProduct = _mm256_mul_epu32(highRandom, Broadcast64(PersonCount));
    const __m256i lots = _mm256_blend_epi32(_mm256_srli_epi64(lowProduct, 32), highProduct, 0b10101010);
    const __m256i lotBit = _mm256_sllv_epi32(Broadcast32(FirstPresent), lots);
    // The lot's bit where the draw is kept, else zero.
    __m256i acceptedBit = _mm256_and_si256(group.word, lotBit);
    if constexpr (rejecting) {
        const __m256i remainders = _mm256_blend_epi32(lowProduct, _mm256_slli_epi64(highProduct, 32), 0b10101010);
        const __m256i unfair = _mm256_cmpeq_epi32(
            _mm256_and_si256(remainders, Broadcast32(lane_word::FairRemainderBits)), zero);
        acceptedBit = _mm256_andnot_si256(unfair, acceptedBit);
    } else {
        smallestRemainder = _mm256_min_epu32(smallestRemainder, _mm256_min_epu32(lowProduct, highProduct));
    }
    const __m256i ownPresent = _mm256_cmpeq_epi32(acceptedBit, group.nextPerson);
    // The own-present mark is bit 0: the top bit of an all-ones word shifted down.
    const __m256i word = _mm256_or_si256(_mm256_xor_si256(group.word, acceptedBit), _mm256_srli_epi32(ownPresent, 31));
    // The word lies below 2^31, so it drops below FirstPresent exactly when
    // word - FirstPresent turns negative: the sign bit says finished.
    __m256i finishedSign = _mm256_sub_epi32(word, Broadcast32(FirstPresent));
    if constexpr (limited) {
        finishedSign = _mm256_and_si256(finishedSign, HasTrialsLeft(group));
    }
    group.recent = SelectBySign(finishedSign, _mm256_add_epi32(group.recent, word), group.recent);
    group.word = SelectBySign(finishedSign, Broadcast32(NewTrial), word);
    // The next person moves on by one where a lot was kept.
    const __m256i kept = _mm256_min_epu32(acceptedBit, Broadcast32(1));
    const __m256i nextPerson = _mm256_sllv_epi32(group.nextPerson, kept);
    group.nextPerson = SelectBySign(finishedSign, Broadcast32(FirstPresent), nextPerson);
}

// Two draws in every lane of every group from the generators' next outputs:
// high halves first.
template <bool limited, bool rejecting>
GESCHENK_AVX2_INLINE void DrawTwice(TGroups& groups, __m256i& smallestRemainder)
{
#pragma GCC unroll 4
    for (TGroup& group : groups) {
        const __m256i low = NextOutput(group.low);
        const __m256i high = NextOutput(group.high);
        Draw<limited, rejecting>(group, _mm256_srli_epi64(low, 32), _mm256_srli_epi64(high, 32), smallestRemainder);
        Draw<limited, rejecting>(group, low, high, smallestRemainder);
    }
}

GESCHENK_AVX2_INLINE void CountRecentTrials(TGroups& groups)
{
    for (TGroup& group : groups) {
        CountRecentTrials(group);
    }
}

GESCHENK_AVX2_INLINE std::uint32_t FewestTrialsLeft(const TGroups& groups)
{
    __m256i fewest = _mm256_sub_epi32(groups[0].trialCount, groups[0].finished);
    for (const TGroup& group : groups) {
        fewest = _mm256_min_epi32(fewest, _mm256_sub_epi32(group.trialCount, group.finished));
    }
    alignas(32) std::uint32_t left[LanesPerGroup];
    _mm256_store_si256(reinterpret_cast<__m256i*>(left), fewest);
    return *std::min_element(std::begin(left), std::end(left));
}

GESCHENK_AVX2_INLINE bool AnyTrialsLeft(const TGroups& groups)
{
    __m256i any = _mm256_setzero_si256();
    for (const TGroup& group : groups) {
        any = _mm256_or_si256(any, HasTrialsLeft(group));
    }
    return !_mm256_testz_si256(any, any);
}

GESCHENK_AVX2_INLINE bool AnyUnfair(__m256i smallestRemainder)
{
    const __m256i fair = _mm256_and_si256(smallestRemainder, Broadcast64(lane_word::FairRemainderBits));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi64(fair, _mm256_setzero_si256())) != 0;
}

GESCHENK_AVX2_INLINE __m256i Load(const std::uint64_t* values)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(values));
}

GESCHENK_AVX2_INLINE TGenerators LoadGenerators(const TLaneColumns<LanesPerGroup>& columns, int first)
{
    return {Load(&columns.State[0][first]), Load(&columns.State[1][first]), Load(&columns.State[2][first]),
            Load(&columns.State[3][first])};
}

}  // namespace

GESCHENK_AVX2 std::uint64_t CountHitsAvx2(const TLanes& lanes)
{
    TGroups groups;
    for (int i = 0; i < GroupCount; ++i) {
        const TLaneColumns<LanesPerGroup> columns(&lanes[i * LanesPerGroup]);
        groups[i] = {LoadGenerators(columns, 0),
                     LoadGenerators(columns, LanesPerGenerator),
                     Broadcast32(NewTrial),
                     Broadcast32(FirstPresent),
                     _mm256_setzero_si256(),
                     _mm256_setzero_si256(),
                     _mm256_setzero_si256(),
                     _mm256_load_si256(reinterpret_cast<const __m256i*>(columns.TrialCountByWord))};
    }

    // Unchecked stretches while every lane has more trials left than it can
    // finish in one; then draw by draw with the limit. A long stretch spends
    // less on these checks and on saving its start; 128 draws finish at most
    // 7 trials a lane, well within the 31 that recent can count.
    constexpr std::uint32_t stretch = 64;
    __m256i unused;
    while (FewestTrialsLeft(groups) > lane_word::MostTrialsFinishedIn(stretch * lane_word::DrawsPerOutput)) {
        TGroups start;
        std::copy(std::begin(groups), std::end(groups), std::begin(start));
        __m256i smallestRemainder = Broadcast64(~std::uint64_t{0});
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
        alignas(32) std::uint32_t counts[LanesPerGroup];
        _mm256_store_si256(reinterpret_cast<__m256i*>(counts), group.hits);
        for (const std::uint32_t count : counts) {
            hits += count;
        }
    }
    return hits;
}
