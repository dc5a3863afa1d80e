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

// Eight lanes to a 256-bit register. AVX2 has no mask registers: a lane's
// condition is a word of all ones. Called only where CanRun says so.
GESCHENK_LANE_TARGET_BEGIN("avx2")

#include "simulation/lane_vector_driver.h"

namespace {

struct TAvx2 {
    using TVector = __m256i;
    using TMask = __m256i;
    using TGroup = TLaneGroup<TAvx2>;
    using TLayout = TLaneLayout<11>;
    static constexpr int LanesPerVector = 8;
    // Two groups in turn, so that one group's work fills the latency of the
    // other's; more would not fit the sixteen registers.
    static constexpr int GroupsInterleaved = 2;

    [[gnu::always_inline]] static TVector Broadcast(std::uint32_t value)
    {
        return _mm256_set1_epi32(static_cast<int>(value));
    }
    [[gnu::always_inline]] static TVector Zero() { return _mm256_setzero_si256(); }
    [[gnu::always_inline]] static TVector Load(const void* from)
    {
        return _mm256_loadu_si256(static_cast<const __m256i*>(from));
    }
    [[gnu::always_inline]] static void Store(void* to, TVector v) { _mm256_storeu_si256(static_cast<__m256i*>(to), v); }
    [[gnu::always_inline]] static TVector Add32(TVector a, TVector b) { return _mm256_add_epi32(a, b); }
    [[gnu::always_inline]] static TVector Add64(TVector a, TVector b) { return _mm256_add_epi64(a, b); }
    [[gnu::always_inline]] static TVector And(TVector a, TVector b) { return _mm256_and_si256(a, b); }
    [[gnu::always_inline]] static TVector Xor(TVector a, TVector b) { return _mm256_xor_si256(a, b); }
    [[gnu::always_inline]] static TVector Xor3(TVector a, TVector b, TVector c) { return Xor(Xor(a, b), c); }
    template <int n>
    [[gnu::always_inline]] static TVector ShiftLeft64(TVector v)
    {
        return _mm256_slli_epi64(v, n);
    }
    template <int n>
    [[gnu::always_inline]] static TVector ShiftRight32(TVector v)
    {
        return _mm256_srli_epi32(v, n);
    }
    template <int n>
    [[gnu::always_inline]] static TVector RotateLeft64(TVector v)
    {
        return _mm256_or_si256(_mm256_slli_epi64(v, n), _mm256_srli_epi64(v, 64 - n));
    }
    [[gnu::always_inline]] static TVector MultiplyHigh16(TVector a, TVector b) { return _mm256_mulhi_epu16(a, b); }

    // A shift by 32 or more gives 0, so the lot in the upper half must go:
    // then lot 20 gives bit 31 and lot 21 no bit.
    [[gnu::always_inline]] static TVector BitOfLowLot(TVector firstPresent, TVector lots)
    {
        return _mm256_sllv_epi32(firstPresent, _mm256_and_si256(lots, Broadcast(0xFFFF)));
    }
    // Lots 20 and 21 give bit 31 and no bit.
    [[gnu::always_inline]] static TVector BitOfHighLot(TVector firstPresent, TVector lots)
    {
        return _mm256_sllv_epi32(firstPresent, _mm256_srli_epi32(lots, 16));
    }

    [[gnu::always_inline]] static void Draw(TGroup& g, TVector bit)
    {
        const TVector kept = _mm256_and_si256(g.Untaken, bit);  // the bit where the draw is kept, else 0
        g.Untaken = _mm256_andnot_si256(bit, g.Untaken);
        g.Own = _mm256_or_si256(g.Own, _mm256_and_si256(kept, g.NextPerson));
        g.NextPerson = _mm256_sllv_epi32(g.NextPerson, _mm256_min_epu32(kept, Broadcast(1)));
    }

    [[gnu::always_inline]] static void FinishTrials(TGroup& g, TMask live)
    {
        const TMask finished = _mm256_and_si256(_mm256_cmpeq_epi32(g.Untaken, Zero()), live);
        g.Tally =
            _mm256_add_epi32(g.Tally, _mm256_and_si256(finished, _mm256_min_epu32(g.Own, Broadcast(FinishedHit))));
        g.Untaken = _mm256_or_si256(g.Untaken, _mm256_and_si256(finished, Broadcast(TLayout::AllPresents)));
        g.NextPerson = _mm256_blendv_epi8(g.NextPerson, Broadcast(TLayout::FirstPresent), finished);
        g.Own = _mm256_blendv_epi8(g.Own, Broadcast(FinishedTrial), finished);
    }

    [[gnu::always_inline]] static TMask AllLanes() { return _mm256_set1_epi32(-1); }
    // Shares of a run stay below 2^31, so the signed comparison is exact.
    [[gnu::always_inline]] static TMask LanesWithTrialsLeft(TVector trialCount, TVector finished)
    {
        return _mm256_cmpgt_epi32(trialCount, finished);
    }
    [[gnu::always_inline]] static bool Any(TMask lanes) { return !_mm256_testz_si256(lanes, lanes); }
};

}  // namespace

std::uint64_t CountHitsAvx2(const TLanes& lanes)
{
    return CountHitsWith<TAvx2>(lanes);
}

GESCHENK_LANE_TARGET_END

#endif
