#include <cstdint>
#include <wasm_simd128.h>

#include "simulation/lane_wasm_simd128.h"

// WebAssembly's portable SIMD kernel. A browser without SIMD refuses the
// whole module, so this file is built only into the module compiled for it
// (-msimd128), which needs no query at run time; the other module has no such
// rows. A lot's present bit comes from a byte swizzle, as with SSSE3's
// pshufb. Three arrangements, each the fastest in one engine: four groups
// with two generators side by side (V8) or all four (SpiderMonkey), and two
// groups (JavaScriptCore, whose registers four would overfill).

namespace {

template <int Groups, int Generators>
struct TWasmSimd128 : TWasmSimd128Operations<TLaneLayout<11>> {
    static constexpr int GroupsInterleaved = Groups;
    static constexpr int GeneratorsAhead = Generators;

    // The present bit of the lot q, which lots holds in each lane: one 32-bit
    // multiply copies q into the lane's four bytes and one add gives each
    // byte an offset (only byte 3 carries, and out of the lane, so the add
    // is the bytes' own) that makes it the index into a table of the eight
    // bits a byte can hold, entries 8..15 holding 1 << 0..7 and entries 0..7
    // nothing. The swizzle gives 0 for every index from 16 up (pshufb only
    // from 128 up), hence other offsets than SSSE3's: byte 1 adds 11, so lots
    // 0..4 give bits 11..15; byte 2 adds 3, so lots 5..12 give bits 16..23
    // and lots 0..4 the empty entries 3..7; byte 3 adds 251 (-5), so lots
    // 13..20 give bits 24..31, lots 5..12 the empty entries 0..7, lot 21
    // index 16 and lots 0..4 indexes from 251 up; byte 0 adds 128 and is
    // always 0. Lot 20 thus gives bit 31 and lot 21 none.
    [[gnu::always_inline]] static TVector BitOfLot(TVector lots)
    {
        const TVector offsets = Broadcast(0xFB030B80);
        const TVector bitOfIndex = wasm_i8x16_const(0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 8, 16, 32, 64, -128);
        return wasm_i8x16_swizzle(bitOfIndex, wasm_i32x4_add(wasm_i32x4_mul(lots, Broadcast(0x01010101)), offsets));
    }
    [[gnu::always_inline]] static TVector BitOfLowLot(TVector, TVector lots)
    {
        return BitOfLot(And(lots, Broadcast(0xFFFF)));
    }
    [[gnu::always_inline]] static TVector BitOfHighLot(TVector, TVector lots)
    {
        return BitOfLot(ShiftRight32<16>(lots));
    }
};

}  // namespace

std::uint64_t CountHitsWasmSimd128FourGroups(const TLanes& lanes)
{
    return CountHitsWith<TWasmSimd128<4, 2>>(lanes);
}

std::uint64_t CountHitsWasmSimd128FourGroupsAllAhead(const TLanes& lanes)
{
    return CountHitsWith<TWasmSimd128<4, 4>>(lanes);
}

std::uint64_t CountHitsWasmSimd128TwoGroups(const TLanes& lanes)
{
    return CountHitsWith<TWasmSimd128<2, 2>>(lanes);
}
