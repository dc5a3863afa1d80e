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

// Sixteen lanes to a 512-bit register, a condition per lane in a mask
// register. Called only where CanRun says so.
GESCHENK_LANE_TARGET_BEGIN("avx512f,avx512bw")
// GCC 12's AVX-512 intrinsics start from a deliberately undefined register,
// which its flow analysis then reports as uninitialised.
GESCHENK_LANE_GCC_WARNING_OFF("-Wuninitialized")
GESCHENK_LANE_GCC_WARNING_OFF("-Wmaybe-uninitialized")

#include "simulation/lane_vector_driver.h"

namespace {

struct TAvx512 {
    using TVector = __m512i;
    using TMask = __mmask16;
    using TGroup = TLaneGroup<TAvx512>;
    using TLayout = TLaneLayout<11>;
    static constexpr int LanesPerVector = 16;
    // Two groups in turn, so that one group's work fills the latency of the
    // other's.
    static constexpr int GroupsInterleaved = 2;

    [[gnu::always_inline]] static TVector Broadcast(std::uint32_t value)
    {
        return _mm512_set1_epi32(static_cast<int>(value));
    }
    [[gnu::always_inline]] static TVector Zero() { return _mm512_setzero_si512(); }
    [[gnu::always_inline]] static TVector Load(const void* from) { return _mm512_loadu_si512(from); }
    [[gnu::always_inline]] static void Store(void* to, TVector v) { _mm512_storeu_si512(to, v); }
    [[gnu::always_inline]] static TVector Add32(TVector a, TVector b) { return _mm512_add_epi32(a, b); }
    [[gnu::always_inline]] static TVector Add64(TVector a, TVector b) { return _mm512_add_epi64(a, b); }
    [[gnu::always_inline]] static TVector And(TVector a, TVector b) { return _mm512_and_si512(a, b); }
    [[gnu::always_inline]] static TVector Xor(TVector a, TVector b) { return _mm512_xor_si512(a, b); }
    [[gnu::always_inline]] static TVector Xor3(TVector a, TVector b, TVector c)
    {
        constexpr int XorOfThree = 0x96;
        return _mm512_ternarylogic_epi64(a, b, c, XorOfThree);
    }
    template <int n>
    [[gnu::always_inline]] static TVector ShiftLeft64(TVector v)
    {
        return _mm512_slli_epi64(v, n);
    }
    template <int n>
    [[gnu::always_inline]] static TVector ShiftRight32(TVector v)
    {
        return _mm512_srli_epi32(v, n);
    }
    template <int n>
    [[gnu::always_inline]] static TVector RotateLeft64(TVector v)
    {
        return _mm512_rol_epi64(v, n);
    }
    [[gnu::always_inline]] static TVector MultiplyHigh16(TVector a, TVector b) { return _mm512_mulhi_epu16(a, b); }

    // The rotate takes its count mod 32, so the lot in the upper half does not
    // disturb it, and lots 20 and 21 give bits 31 and 0.
    [[gnu::always_inline]] static TVector BitOfLowLot(TVector firstPresent, TVector lots)
    {
        return _mm512_rolv_epi32(firstPresent, lots);
    }
    // Lots 20 and 21 give bit 31 and no bit.
    [[gnu::always_inline]] static TVector BitOfHighLot(TVector firstPresent, TVector lots)
    {
        return _mm512_sllv_epi32(firstPresent, _mm512_srli_epi32(lots, 16));
    }

    [[gnu::always_inline]] static void Draw(TGroup& g, TVector bit)
    {
        const TMask kept = _mm512_test_epi32_mask(g.Untaken, bit);
        constexpr int OrAnd = 0xF8;  // own | (bit & nextPerson)
        g.Own = _mm512_mask_ternarylogic_epi32(g.Own, kept, bit, g.NextPerson, OrAnd);
        g.NextPerson = _mm512_mask_add_epi32(g.NextPerson, kept, g.NextPerson, g.NextPerson);
        g.Untaken = _mm512_andnot_si512(bit, g.Untaken);
    }

    [[gnu::always_inline]] static void FinishTrials(TGroup& g, TMask live)
    {
        const TMask finished = _mm512_mask_testn_epi32_mask(live, g.Untaken, g.Untaken);
        g.Tally = _mm512_mask_add_epi32(g.Tally, finished, g.Tally, _mm512_min_epu32(g.Own, Broadcast(FinishedHit)));
        g.Untaken = _mm512_mask_mov_epi32(g.Untaken, finished, Broadcast(TLayout::AllPresents));
        g.NextPerson = _mm512_mask_mov_epi32(g.NextPerson, finished, Broadcast(TLayout::FirstPresent));
        g.Own = _mm512_mask_mov_epi32(g.Own, finished, Broadcast(FinishedTrial));
    }

    [[gnu::always_inline]] static TMask AllLanes() { return 0xFFFF; }
    [[gnu::always_inline]] static TMask LanesWithTrialsLeft(TVector trialCount, TVector finished)
    {
        return _mm512_cmpgt_epu32_mask(trialCount, finished);
    }
    [[gnu::always_inline]] static bool Any(TMask lanes) { return lanes != 0; }
};

}  // namespace

std::uint64_t CountHitsAvx512(const TLanes& lanes)
{
    return CountHitsWith<TAvx512>(lanes);
}

GESCHENK_LANE_TARGET_END

#endif
