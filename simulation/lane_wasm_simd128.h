#pragma once

#include <cstdint>
#include <wasm_simd128.h>

#include "simulation/lane_vector_driver.h"

// What WebAssembly's SIMD kernels share: four lanes to a 128-bit register,
// a lane's condition a word of all ones, and every operation of the driver's
// but a lot's present bit, which each kernel gives for the layout TLayout it
// names. The engines compile the loop anew, each its own way: a kernel plays
// its stretches in two passes (GeneratorsAhead), which keeps the trials'
// vectors in registers where a single pass would have the engine keep them in
// memory, and comes in several arrangements, of which the page's worker keeps
// the fastest in the browser at hand.

// WebAssembly has no 16-bit multiply-high, and V8 on x86-64 makes
// i16x8.q15mulr_sat three instructions (the saturation's fix-up) and the
// subtraction a fourth; a six-bit v needs neither: the low 16-bit product by
// ThirdMultiplier / 512, rounded up, shifted right by 7 gives the
// multiply-high's (v ThirdMultiplier) >> 16 for every six-bit v.
inline constexpr std::int32_t ThirdByLowMultiply = (ThirdMultiplier + 511) >> 9;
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

template <class TKernelLayout>
struct TWasmSimd128Operations {
    using TVector = v128_t;
    using TMask = v128_t;
    using TLayout = TKernelLayout;
    static constexpr int LanesPerVector = 4;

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
    // multiply-high: two instructions.
    [[gnu::always_inline]] static TVector MultiplyHigh16(TVector a, TVector)
    {
        return wasm_u16x8_shr(wasm_i16x8_mul(a, wasm_i16x8_const_splat(ThirdByLowMultiply)), 7);
    }

    // The compare masks pass through an identity shuffle, which LLVM does
    // not see through: it would otherwise fold an and or an and-not with a
    // compare into a v128.bitselect, which V8 makes three instructions where
    // the and-not is one. The engines run the shuffle at next to no cost
    // (as fast as with an empty asm statement on the mask, which LLVM 14
    // takes but LLVM 19 fails on: Debian 13's emscripten).
    [[gnu::always_inline]] static TMask Opaque(TMask mask)
    {
        return wasm_i8x16_shuffle(mask, mask, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    }

    // Without SSSE3's psignd, the step by which NextPerson moves on (itself,
    // where the draw is kept) is taken where kept is not 0: as an and-not of
    // the equality, since V8 makes i32x4.ne three instructions.
    template <class TGroup>
    [[gnu::always_inline]] static void Draw(TGroup& g, TVector bit)
    {
        const TVector kept = wasm_v128_and(g.Untaken, bit);
        g.Untaken = wasm_v128_xor(g.Untaken, kept);
        g.Own = wasm_v128_or(g.Own, wasm_v128_and(kept, g.NextPerson));
        g.NextPerson =
            wasm_i32x4_add(g.NextPerson, wasm_v128_andnot(g.NextPerson, Opaque(wasm_i32x4_eq(kept, Zero()))));
    }

    // A finished trial starts anew as with SSSE3, by an or and an xor, which
    // cost the engine less than selects on x86-64; min(Own, 33) is 33 where a
    // hit added a present's bit, else 32.
    template <class TGroup>
    [[gnu::always_inline]] static void FinishTrials(TGroup& g, TMask live)
    {
        const TMask finished = Opaque(wasm_v128_and(wasm_i32x4_eq(g.Untaken, Zero()), live));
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
