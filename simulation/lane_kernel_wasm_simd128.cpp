#include <cstdint>
#include <wasm_simd128.h>

#include "simulation/lane_vector_driver.h"

// Four lanes to a 128-bit register, for WebAssembly's SIMD. A browser without
// it refuses the whole module, so this file is built only into the module
// compiled for it (-msimd128), which needs no query at run time; the other
// module has no such row. WebAssembly has neither a per-lane shift nor a
// 16-bit multiply-high: a lot's present bit comes from two byte swizzles, as
// with SSSE3, and the division by 3 from a low 16-bit multiply and a shift.
// A lane's condition is a word of all ones.

namespace {

// V8 on x86-64 makes i16x8.q15mulr_sat three instructions (the saturation's
// fix-up) and the subtraction a fourth; a six-bit v needs neither: the low
// 16-bit product by ThirdMultiplier / 512, rounded up, shifted right by 7
// gives the multiply-high's (v ThirdMultiplier) >> 16 for every six-bit v.
constexpr std::int32_t ThirdByLowMultiply = (ThirdMultiplier + 511) >> 9;
static_assert(
    [] {
        for (std::int32_t v = 0; v < 64; ++v) {
            if (((v * ThirdByLowMultiply) & 0xFFFF) >> 7 != static_cast<std::int32_t>((v * ThirdMultiplier) >> 16)) {
                return false;
            }
        }
        return true;
    }(),
    "the low multiply must divide every six-bit value by 3 as the multiply-high does");

struct TWasmSimd128 {
    using TVector = v128_t;
    using TMask = v128_t;
    using TGroup = TLaneGroup<TWasmSimd128>;
    using TLayout = TLaneLayout<11>;
    static constexpr int LanesPerVector = 4;
    // Two groups in turn, so that one group's work fills the latency of the
    // other's, as with SSSE3.
    static constexpr int GroupsInterleaved = 2;

    [[gnu::always_inline]] static TVector Broadcast(std::uint32_t value) { return wasm_u32x4_splat(value); }
    [[gnu::always_inline]] static TVector Zero() { return wasm_i32x4_const_splat(0); }
    [[gnu::always_inline]] static TVector Load(const void* from) { return wasm_v128_load(from); }
    [[gnu::always_inline]] static void Store(void* to, TVector v) { wasm_v128_store(to, v); }
    [[gnu::always_inline]] static TVector Add32(TVector a, TVector b) { return wasm_i32x4_add(a, b); }
    [[gnu::always_inline]] static TVector Add64(TVector a, TVector b) { return wasm_i64x2_add(a, b); }
    [[gnu::always_inline]] static TVector And(TVector a, TVector b) { return wasm_v128_and(a, b); }
    [[gnu::always_inline]] static TVector Xor(TVector a, TVector b) { return wasm_v128_xor(a, b); }
    [[gnu::always_inline]] static TVector Xor3(TVector a, TVector b, TVector c) { return Xor(Xor(a, b), c); }
    template <int n>
    [[gnu::always_inline]] static TVector ShiftLeft64(TVector v)
    {
        return wasm_i64x2_shl(v, n);
    }
    template <int n>
    [[gnu::always_inline]] static TVector ShiftRight32(TVector v)
    {
        return wasm_u32x4_shr(v, n);
    }
    template <int n>
    [[gnu::always_inline]] static TVector RotateLeft64(TVector v)
    {
        return wasm_v128_or(wasm_i64x2_shl(v, n), wasm_u64x2_shr(v, 64 - n));
    }
    // The driver multiplies six-bit values by ThirdMultiplier alone, and for
    // those the low product by ThirdByLowMultiply, shifted, gives the
    // multiply-high (proved above): two instructions.
    [[gnu::always_inline]] static TVector MultiplyHigh16(TVector a, TVector)
    {
        return wasm_u16x8_shr(wasm_i16x8_mul(a, wasm_i16x8_const_splat(ThirdByLowMultiply)), 7);
    }

    // The present bit of the lot q in byte 0 or byte 2 of each lane, as
    // SSSE3's: q is copied into the lane's four bytes, and each byte gets an
    // offset that makes it the index into a table of the eight bits a byte
    // can hold, entries 8..15 holding 1 << 0..7 and entries 0..7 nothing.
    // The swizzle gives 0 for every index from 16 up (pshufb only from 128
    // up), hence other offsets: byte 1 adds 11, so lots 0..4 give bits
    // 11..15; byte 2 adds 3, so lots 5..12 give bits 16..23 and lots 0..4 the
    // empty entries 3..7; byte 3 adds 251 (-5), so lots 13..20 give bits
    // 24..31, lots 5..12 the empty entries 0..7, lot 21 index 16 and lots 0..4
    // indexes from 251 up; byte 0 adds 128 and is always 0. Lot 20 thus gives
    // bit 31 and lot 21 none.
    [[gnu::always_inline]] static TVector BitOfLotInByte(TVector copies)
    {
        const TVector offsets = Broadcast(0xFB030B80);
        const TVector bitOfIndex = wasm_i8x16_const(0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 8, 16, 32, 64, -128);
        return wasm_i8x16_swizzle(bitOfIndex, wasm_i8x16_add(copies, offsets));
    }
    [[gnu::always_inline]] static TVector BitOfLowLot(TVector, TVector lots)
    {
        return BitOfLotInByte(wasm_i8x16_shuffle(lots, lots, 0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12));
    }
    [[gnu::always_inline]] static TVector BitOfHighLot(TVector, TVector lots)
    {
        return BitOfLotInByte(wasm_i8x16_shuffle(lots, lots, 2, 2, 2, 2, 6, 6, 6, 6, 10, 10, 10, 10, 14, 14, 14, 14));
    }

    // Without SSSE3's psignd, the step by which NextPerson moves on (itself,
    // where the draw is kept) is taken where kept is not 0: as an and-not of
    // the equality, since V8 makes i32x4.ne three instructions.
    [[gnu::always_inline]] static void Draw(TGroup& g, TVector bit)
    {
        const TVector kept = wasm_v128_and(g.Untaken, bit);
        g.Untaken = wasm_v128_xor(g.Untaken, kept);
        g.Own = wasm_v128_or(g.Own, wasm_v128_and(kept, g.NextPerson));
        g.NextPerson = wasm_i32x4_add(g.NextPerson, wasm_v128_andnot(g.NextPerson, wasm_i32x4_eq(kept, Zero())));
    }

    // A finished trial starts anew as with SSSE3, by an or and an xor, which
    // cost the engine less than selects on x86-64; min(Own, 33) is 33 where a
    // hit added a present's bit, else 32.
    [[gnu::always_inline]] static void FinishTrials(TGroup& g, TMask live)
    {
        const TMask finished = wasm_v128_and(wasm_i32x4_eq(g.Untaken, Zero()), live);
        g.Tally = wasm_i32x4_add(g.Tally, wasm_v128_and(finished, wasm_u32x4_min(g.Own, Broadcast(FinishedHit))));
        g.Untaken = wasm_v128_or(g.Untaken, wasm_v128_and(finished, Broadcast(TLayout::AllPresents)));
        g.NextPerson = wasm_v128_xor(
            g.NextPerson, wasm_v128_and(finished, Broadcast(TLayout::PastLastPerson ^ TLayout::FirstPresent)));
        g.Own = wasm_v128_or(wasm_v128_andnot(g.Own, finished), Broadcast(FinishedTrial));
    }

    [[gnu::always_inline]] static TMask AllLanes() { return wasm_i32x4_const_splat(-1); }
    // Shares of a run stay below 2^31, so the signed comparison, one
    // instruction on x86-64 where the unsigned one takes three, is exact.
    [[gnu::always_inline]] static TMask LanesWithTrialsLeft(TVector trialCount, TVector finished)
    {
        return wasm_i32x4_gt(trialCount, finished);
    }
    [[gnu::always_inline]] static bool Any(TMask lanes) { return wasm_v128_any_true(lanes); }
};

}  // namespace

std::uint64_t CountHitsWasmSimd128(const TLanes& lanes)
{
    return CountHitsWith<TWasmSimd128>(lanes);
}
