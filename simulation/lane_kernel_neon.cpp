#if defined(__aarch64__)

#include <arm_neon.h>
#include <cstdint>
#include <cstring>

#include "simulation/lane_vector_driver.h"

// Four lanes to a 128-bit register, for arm64 (the Raspberry Pi 4 and 5, ARM
// laptops). Advanced SIMD is part of arm64 itself, so there is neither a
// target switch nor a processor query. A lane's condition is a word of all
// ones, as with AVX2.

namespace {

struct TNeon {
    using TVector = uint32x4_t;
    using TMask = uint32x4_t;
    using TGroup = TLaneGroup<TNeon>;
    using TLayout = TLaneLayout<11>;
    static constexpr int LanesPerVector = 4;
    // Two groups in turn, so that one group's work fills the latency of the
    // other's; the 32 registers hold both, and four would spill.
    static constexpr int GroupsInterleaved = 2;

    [[gnu::always_inline]] static TVector Broadcast(std::uint32_t value) { return vdupq_n_u32(value); }
    [[gnu::always_inline]] static TVector Zero() { return vdupq_n_u32(0); }
    // Through memcpy: the driver loads 64-bit states and 32-bit counts alike.
    [[gnu::always_inline]] static TVector Load(const void* from)
    {
        TVector v;
        std::memcpy(&v, from, sizeof v);
        return v;
    }
    [[gnu::always_inline]] static void Store(void* to, TVector v) { std::memcpy(to, &v, sizeof v); }
    [[gnu::always_inline]] static TVector Add32(TVector a, TVector b) { return vaddq_u32(a, b); }
    [[gnu::always_inline]] static TVector Add64(TVector a, TVector b)
    {
        return vreinterpretq_u32_u64(vaddq_u64(vreinterpretq_u64_u32(a), vreinterpretq_u64_u32(b)));
    }
    [[gnu::always_inline]] static TVector And(TVector a, TVector b) { return vandq_u32(a, b); }
    [[gnu::always_inline]] static TVector Xor(TVector a, TVector b) { return veorq_u32(a, b); }
    // Not eor3: that comes with the SHA3 extension, which the Cortex-A72 and
    // A76 of the Raspberry Pi 4 and 5 lack.
    [[gnu::always_inline]] static TVector Xor3(TVector a, TVector b, TVector c) { return Xor(Xor(a, b), c); }
    template <int n>
    [[gnu::always_inline]] static TVector ShiftLeft64(TVector v)
    {
        return vreinterpretq_u32_u64(vshlq_n_u64(vreinterpretq_u64_u32(v), n));
    }
    template <int n>
    [[gnu::always_inline]] static TVector ShiftRight32(TVector v)
    {
        return vshrq_n_u32(v, n);
    }
    // Shifted left, then the bits shifted out inserted from the right (sri).
    template <int n>
    [[gnu::always_inline]] static TVector RotateLeft64(TVector v)
    {
        const uint64x2_t x = vreinterpretq_u64_u32(v);
        return vreinterpretq_u32_u64(vsriq_n_u64(vshlq_n_u64(x, n), x, 64 - n));
    }
    // ushl shifts each lane by the signed low byte of its count, by 32 to 0.
    [[gnu::always_inline]] static TVector ShiftLeftEach32(TVector v, TVector counts)
    {
        return vshlq_u32(v, vreinterpretq_s32_u32(counts));
    }
    // sqdmulh gives (2 a b') >> 16: with b' = b / 2 that is (a b) >> 16 for the
    // even multiplier, and a below 64 keeps it far from saturating.
    [[gnu::always_inline]] static TVector MultiplyHigh16(TVector a, TVector b)
    {
        static_assert(ThirdMultiplier % 2 == 0);
        return vreinterpretq_u32_s16(vqdmulhq_s16(vreinterpretq_s16_u32(a), vshrq_n_s16(vreinterpretq_s16_u32(b), 1)));
    }

    // The shift reads only the low byte: the upper half's lot needs no mask.
    // Lot 20 gives bit 31 and lot 21 no bit.
    [[gnu::always_inline]] static TVector BitOfLowLot(TVector firstPresent, TVector lots)
    {
        return ShiftLeftEach32(firstPresent, lots);
    }
    [[gnu::always_inline]] static TVector BitOfHighLot(TVector firstPresent, TVector lots)
    {
        return ShiftLeftEach32(firstPresent, ShiftRight32<16>(lots));
    }

    // Own has no bit of a present still out, so selecting NextPerson's bit
    // where the draw is kept is Own | (kept & NextPerson) in one step.
    [[gnu::always_inline]] static void Draw(TGroup& g, TVector bit)
    {
        const TVector kept = vandq_u32(g.Untaken, bit);  // the bit where the draw is kept, else 0
        g.Untaken = vbicq_u32(g.Untaken, bit);
        g.Own = vbslq_u32(kept, g.NextPerson, g.Own);
        g.NextPerson = ShiftLeftEach32(g.NextPerson, vminq_u32(kept, Broadcast(1)));
    }

    [[gnu::always_inline]] static void FinishTrials(TGroup& g, TMask live)
    {
        const TMask finished = vandq_u32(vceqzq_u32(g.Untaken), live);
        g.Tally = vaddq_u32(g.Tally, vandq_u32(finished, vminq_u32(g.Own, Broadcast(FinishedHit))));
        g.Untaken = vbslq_u32(finished, Broadcast(TLayout::AllPresents), g.Untaken);
        g.NextPerson = vbslq_u32(finished, Broadcast(TLayout::FirstPresent), g.NextPerson);
        g.Own = vbslq_u32(finished, Broadcast(FinishedTrial), g.Own);
    }

    [[gnu::always_inline]] static TMask AllLanes() { return vdupq_n_u32(~0U); }
    [[gnu::always_inline]] static TMask LanesWithTrialsLeft(TVector trialCount, TVector finished)
    {
        return vcgtq_u32(trialCount, finished);
    }
    [[gnu::always_inline]] static bool Any(TMask lanes) { return vmaxvq_u32(lanes) != 0; }
};

}  // namespace

std::uint64_t CountHitsNeon(const TLanes& lanes)
{
    return CountHitsWith<TNeon>(lanes);
}

#endif
