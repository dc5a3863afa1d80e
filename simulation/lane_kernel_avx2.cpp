#include <immintrin.h>

#include "simulation/lane_columns.h"
#include "simulation/lane_trials.h"
#include "simulation/lane_word.h"

// Four lanes to a 256-bit register, LaneCount lanes in groups of sixteen.
// AVX2 has no mask registers: a lane's condition is a lane of all ones.
// Compiled for AVX2 per function; called only where CanRun says so.

#define GESCHENK_AVX2 __attribute__((target("avx2")))
#define GESCHENK_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

namespace {

constexpr int LanesPerVector = 4;
constexpr int VectorCount = 4;
constexpr int LanesPerGroup = LanesPerVector * VectorCount;
static_assert(LaneCount % LanesPerGroup == 0);

struct TVectorLanes {
    __m256i s0, s1, s2, s3;  // xoshiro256++ states, one per lane
    __m256i word;            // the trial, as lane_word describes it
    __m256i nextPerson;      // FirstPresent << (person to receive the next present)
    __m256i tally;           // finished trials and hits
    __m256i trialCount;      // the lane's share of trials
};

GESCHENK_AVX2_INLINE __m256i Broadcast(std::uint64_t value)
{
    return _mm256_set1_epi64x(static_cast<long long>(value));
}

GESCHENK_AVX2_INLINE __m256i RotateLeft(__m256i x, int k)
{
    return _mm256_or_si256(_mm256_slli_epi64(x, k), _mm256_srli_epi64(x, 64 - k));
}

GESCHENK_AVX2_INLINE __m256i FinishedTrials(const TVectorLanes& v)
{
    return _mm256_and_si256(v.tally, Broadcast(lane_word::FinishedTrialBits));
}

// Trials left, as all ones where the lane still has some. Both counts are
// below 2^31, so the signed comparison is exact.
GESCHENK_AVX2_INLINE __m256i HasTrialsLeft(const TVectorLanes& v)
{
    return _mm256_cmpgt_epi64(v.trialCount, FinishedTrials(v));
}

// xoshiro256++'s Next in every lane.
GESCHENK_AVX2_INLINE __m256i NextOutput(TVectorLanes& v)
{
    const __m256i result = _mm256_add_epi64(RotateLeft(_mm256_add_epi64(v.s0, v.s3), 23), v.s0);
    const __m256i shifted = _mm256_slli_epi64(v.s1, 17);
    v.s2 = _mm256_xor_si256(v.s2, v.s0);
    v.s3 = _mm256_xor_si256(v.s3, v.s1);
    v.s1 = _mm256_xor_si256(v.s1, v.s2);
    v.s0 = _mm256_xor_si256(v.s0, v.s3);
    v.s2 = _mm256_xor_si256(v.s2, shifted);
    v.s3 = RotateLeft(v.s3, 45);
    return result;
}

// One draw from the 32 random bits in the low half of each lane of random.
// Lanes that have played their share (only checked when limited) keep
// drawing but finish no more trials.
template <bool limited>
GESCHENK_AVX2_INLINE void Draw(TVectorLanes& v, __m256i random)
{
    using namespace lane_word;
    const __m256i zero = _mm256_setzero_si256();
    // Lemire's product: the lot in the high half, the remainder in the low.
    const __m256i product = _mm256_mul_epu32(random, Broadcast(PersonCount));
    // A 32-bit shift by the high half alone puts the lot's bit at 43 + lot.
    const __m256i lotBit = _mm256_sllv_epi32(Broadcast(FirstPresent), product);
    const __m256i unfair = _mm256_cmpeq_epi64(_mm256_and_si256(product, Broadcast(FairRemainderBits)), zero);
    // The lot's bit where the draw is kept, else zero.
    const __m256i acceptedBit = _mm256_andnot_si256(unfair, _mm256_and_si256(v.word, lotBit));
    const __m256i ownPresent = _mm256_cmpeq_epi64(acceptedBit, v.nextPerson);
    const __m256i word = _mm256_or_si256(_mm256_xor_si256(v.word, acceptedBit),
                                         _mm256_and_si256(ownPresent, Broadcast(OwnPresent)));
    __m256i finished = _mm256_cmpgt_epi64(Broadcast(FirstPresent), word);
    if constexpr (limited) {
        finished = _mm256_and_si256(finished, HasTrialsLeft(v));
    }
    v.tally = _mm256_add_epi64(v.tally, _mm256_and_si256(finished, word));
    v.word = _mm256_blendv_epi8(word, Broadcast(NewTrial), finished);
    const __m256i rejected = _mm256_cmpeq_epi64(acceptedBit, zero);
    const __m256i nextPerson = _mm256_add_epi64(v.nextPerson, _mm256_andnot_si256(rejected, v.nextPerson));
    v.nextPerson = _mm256_blendv_epi8(nextPerson, Broadcast(FirstPresent), finished);
}

template <bool limited>
GESCHENK_AVX2_INLINE void DrawTwiceInEveryVector(TVectorLanes (&vectors)[VectorCount])
{
#pragma GCC unroll 8
    for (TVectorLanes& v : vectors) {
        const __m256i output = NextOutput(v);
        Draw<limited>(v, _mm256_srli_epi64(output, 32));
        Draw<limited>(v, output);
    }
}

GESCHENK_AVX2_INLINE std::uint64_t FewestTrialsLeft(const TVectorLanes (&vectors)[VectorCount])
{
    alignas(32) std::uint64_t left[LanesPerVector];
    std::uint64_t fewest = ~std::uint64_t{0};
    for (const TVectorLanes& v : vectors) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(left), _mm256_sub_epi64(v.trialCount, FinishedTrials(v)));
        for (const std::uint64_t count : left) {
            fewest = count < fewest ? count : fewest;
        }
    }
    return fewest;
}

GESCHENK_AVX2_INLINE bool AnyTrialsLeft(const TVectorLanes (&vectors)[VectorCount])
{
    __m256i any = _mm256_setzero_si256();
    for (const TVectorLanes& v : vectors) {
        any = _mm256_or_si256(any, HasTrialsLeft(v));
    }
    return !_mm256_testz_si256(any, any);
}

GESCHENK_AVX2_INLINE __m256i Load(const std::uint64_t* values)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(values));
}

GESCHENK_AVX2 std::uint64_t CountHitsInGroup(const TLane* lanes)
{
    TLaneColumns<LanesPerGroup> columns(lanes);
    TVectorLanes vectors[VectorCount];
    for (int i = 0; i < VectorCount; ++i) {
        const int first = i * LanesPerVector;
        vectors[i] = {Load(&columns.State[0][first]),   Load(&columns.State[1][first]),
                      Load(&columns.State[2][first]),   Load(&columns.State[3][first]),
                      Broadcast(lane_word::NewTrial),   Broadcast(lane_word::FirstPresent),
                      _mm256_setzero_si256(),           Load(&columns.TrialCount[first])};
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
        _mm256_store_si256(reinterpret_cast<__m256i*>(&columns.Tally[i * LanesPerVector]), vectors[i].tally);
    }
    return columns.Hits();
}

}  // namespace

std::uint64_t CountHitsAvx2(const TLanes& lanes)
{
    std::uint64_t hits = 0;
    for (int first = 0; first < LaneCount; first += LanesPerGroup) {
        hits += CountHitsInGroup(&lanes[first]);
    }
    return hits;
}
