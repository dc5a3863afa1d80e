#include <cstdint>
#include <wasm_simd128.h>

#include "simulation/lane_wasm_simd128.h"

// WebAssembly's kernel with relaxed SIMD, built only into the module compiled
// for it (-mrelaxed-simd), which a browser without relaxed SIMD refuses as a
// whole. A lot q's present bit is the float 2^(9 + q), made from its exponent
// alone, converted to an integer by i32x4.relaxed_trunc_f32x4_s, which V8 on
// x86-64 makes one instruction, where the swizzle takes a multiply, an add
// and the swizzle's fix-up. The conversion is exact on every engine: relaxed
// truncation differs only for NaN and values outside int32's range, and the
// largest bit here is 2^30. The presents are thus at bits 9..28, the layout
// of this kernel alone, and lots 20 and 21 (a byte drawn again) give bits 29
// and 30, no present's. Two arrangements: two generators side by side (V8's
// fastest) or all four (SpiderMonkey's).

namespace {

constexpr int FirstPresentBit = 9;
constexpr int FloatExponentBias = 127;

template <int Generators>
struct TWasmRelaxedSimd : TWasmSimd128Operations<TLaneLayout<FirstPresentBit>> {
    static constexpr int GroupsInterleaved = 4;
    static constexpr int GeneratorsAhead = Generators;

    // In each 16-bit half that holds a lot q, the upper half of the float
    // 2^(FirstPresentBit + q): its biased exponent above seven bits of
    // mantissa, all 0; the lower half of that float is 0 too.
    [[gnu::always_inline]] static TVector UpperHalvesOfBits(TVector lots)
    {
        return wasm_i16x8_shl(wasm_i16x8_add(lots, wasm_i16x8_const_splat(FloatExponentBias + FirstPresentBit)), 7);
    }
    [[gnu::always_inline]] static TVector Truncated(TVector floats)
    {
        return reinterpret_cast<TVector>(__builtin_wasm_relaxed_trunc_s_i32x4_f32x4(reinterpret_cast<__f32x4>(floats)));
    }
    [[gnu::always_inline]] static TVector BitOfLowLot(TVector, TVector lots)
    {
        return Truncated(wasm_i32x4_shl(UpperHalvesOfBits(lots), 16));
    }
    [[gnu::always_inline]] static TVector BitOfHighLot(TVector, TVector lots)
    {
        return Truncated(And(UpperHalvesOfBits(lots), Broadcast(0xFFFF0000)));
    }
};

}  // namespace

std::uint64_t CountHitsWasmRelaxedSimd(const TLanes& lanes)
{
    return CountHitsWith<TWasmRelaxedSimd<2>>(lanes);
}

std::uint64_t CountHitsWasmRelaxedSimdAllAhead(const TLanes& lanes)
{
    return CountHitsWith<TWasmRelaxedSimd<4>>(lanes);
}
