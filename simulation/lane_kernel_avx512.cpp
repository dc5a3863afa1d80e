#include <immintrin.h>

// GCC 12's AVX-512 intrinsics start from a deliberately undefined register,
// which its flow analysis then reports as uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "simulation/lane_columns.h"
#include "simulation/lane_trials.h"
#include "simulation/lane_word.h"

// Eight lanes to a 512-bit register, all LaneCount lanes at once in four
// registers, so that their work overlaps the latency of each draw.
// Compiled for AVX-512F per function; called only where CanRun says so.

#define GESCHENK_AVX512 __attribute__((target("avx512f")))
#define GESCHENK_AVX512_INLINE __attribute__((target("avx512f"), always_inline)) inline

namespace {

constexpr int LanesPerVector = 8;
constexpr int VectorCount = LaneCount / LanesPerVector;
static_assert(LaneCount % LanesPerVector == 0);

struct TVectorLanes {
    __m512i s0, s1, s2, s3;  // xoshiro256++ states, one per lane
    __m512i word;            // the trial, as lane_word describes it
    __m512i nextPerson;      // FirstPresent << (person to receive the next present)
    __m512i tally;           // finished trials and hits
    __m512i trialCount;      // the lane's share of trials
};

GESCHENK_AVX512_INLINE __m512i Broadcast(std::uint64_t value)
{
    return _mm512_set1_epi64(static_cast<long long>(value));
}

GESCHENK_AVX512_INLINE __m512i FinishedTrials(const TVectorLanes& v)
{
    return _mm512_and_si512(v.tally, Broadcast(lane_word::FinishedTrialBits));
}

// xoshiro256++'s Next in every lane.
GESCHENK_AVX512_INLINE __m512i NextOutput(TVectorLanes& v)
{
    const __m512i result = _mm512_add_epi64(_mm512_rol_epi64(_mm512_add_epi64(v.s0, v.s3), 23), v.s0);
    const __m512i shifted = _mm512_slli_epi64(v.s1, 17);
    const __m512i s3 = _mm512_xor_si512(v.s3, v.s1);
    constexpr int xor3 = 0x96;
    v.s1 = _mm512_ternarylogic_epi64(v.s1, v.s2, v.s0, xor3);
    v.s2 = _mm512_ternarylogic_epi64(v.s2, v.s0, shifted, xor3);
    v.s0 = _mm512_xor_si512(v.s0, s3);
    v.s3 = _mm512_rol_epi64(s3, 45);
    return result;
}

// One draw from the 32 random bits in the low half of each lane of random.
// Lanes that have played their share (only checked when limited) keep
// drawing but finish no more trials.
template <bool limited>
GESCHENK_AVX512_INLINE void Draw(TVectorLanes& v, __m512i random)
{
    using namespace lane_word;
    // Lemire's product: the lot in the high half, the remainder in the low.
    const __m512i product = _mm512_mul_epu32(random, Broadcast(PersonCount));
    // A 32-bit shift by the high half alone puts the lot's bit at 43 + lot.
    const __m512i lotBit = _mm512_sllv_epi32(Broadcast(FirstPresent), product);
    const __mmask8 fair = _mm512_test_epi64_mask(product, Broadcast(FairRemainderBits));
    const __mmask8 accepted = _mm512_mask_test_epi64_mask(fair, v.word, lotBit);
    const __mmask8 ownPresent = _mm512_cmpeq_epi64_mask(lotBit, v.nextPerson);
    const __mmask8 lastPerson = _mm512_cmpeq_epi64_mask(v.nextPerson, Broadcast(LastPresent));
    __mmask8 finished = accepted & lastPerson;
    if constexpr (limited) {
        finished &= _mm512_cmplt_epu64_mask(FinishedTrials(v), v.trialCount);
    }

    // word = accepted ? (word ^ lotBit) | (own ? OwnPresent : 0) : word
    constexpr int xorThenOr = 0xBE;
    const __m512i ownMark = _mm512_maskz_mov_epi64(ownPresent, Broadcast(OwnPresent));
    const __m512i word = _mm512_mask_ternarylogic_epi64(v.word, accepted, lotBit, ownMark, xorThenOr);
    v.tally = _mm512_mask_add_epi64(v.tally, finished, v.tally, word);
    v.word = _mm512_mask_mov_epi64(word, finished, Broadcast(NewTrial));
    const __m512i nextPerson = _mm512_mask_add_epi64(v.nextPerson, accepted, v.nextPerson, v.nextPerson);
    v.nextPerson = _mm512_mask_mov_epi64(nextPerson, finished, Broadcast(FirstPresent));
}

template <bool limited>
GESCHENK_AVX512_INLINE void DrawTwiceInEveryVector(TVectorLanes (&vectors)[VectorCount])
{
#pragma GCC unroll 8
    for (TVectorLanes& v : vectors) {
        const __m512i output = NextOutput(v);
        Draw<limited>(v, _mm512_srli_epi64(output, 32));
        Draw<limited>(v, output);
    }
}

GESCHENK_AVX512_INLINE __m512i TrialsLeft(const TVectorLanes& v)
{
    return _mm512_sub_epi64(v.trialCount, FinishedTrials(v));
}

GESCHENK_AVX512_INLINE std::uint64_t FewestTrialsLeft(const TVectorLanes (&vectors)[VectorCount])
{
    __m512i fewest = TrialsLeft(vectors[0]);
    for (const TVectorLanes& v : vectors) {
        fewest = _mm512_min_epu64(fewest, TrialsLeft(v));
    }
    return _mm512_reduce_min_epu64(fewest);
}

GESCHENK_AVX512_INLINE bool AnyTrialsLeft(const TVectorLanes (&vectors)[VectorCount])
{
    __m512i any = _mm512_setzero_si512();
    for (const TVectorLanes& v : vectors) {
        any = _mm512_or_si512(any, TrialsLeft(v));
    }
    return _mm512_test_epi64_mask(any, any) != 0;
}

}  // namespace

GESCHENK_AVX512 std::uint64_t CountHitsAvx512(const TLanes& lanes)
{
    TLaneColumns<LaneCount> columns(lanes.data());
    TVectorLanes vectors[VectorCount];
    for (int i = 0; i < VectorCount; ++i) {
        const int first = i * LanesPerVector;
        vectors[i] = {_mm512_load_si512(&columns.State[0][first]), _mm512_load_si512(&columns.State[1][first]),
                      _mm512_load_si512(&columns.State[2][first]), _mm512_load_si512(&columns.State[3][first]),
                      Broadcast(lane_word::NewTrial),               Broadcast(lane_word::FirstPresent),
                      _mm512_setzero_si512(),                       _mm512_load_si512(&columns.TrialCount[first])};
    }

    // Unchecked stretches while every lane has more trials left than it can
    // finish in one; then draw by draw with the limit.
    constexpr std::uint32_t stretch = 16;
    while (FewestTrialsLeft(vectors) > lane_word::MostTrialsFinishedIn(stretch * lane_word::DrawsPerOutput)) {
        for (std::uint32_t output = 0; output < stretch; ++output) {
            DrawTwiceInEveryVector<false>(vectors);
        }
    }
    while (AnyTrialsLeft(vectors)) {
        for (int output = 0; output < 2; ++output) {
            DrawTwiceInEveryVector<true>(vectors);
        }
    }

    for (int i = 0; i < VectorCount; ++i) {
        _mm512_store_si512(&columns.Tally[i * LanesPerVector], vectors[i].tally);
    }
    return columns.Hits();
}
