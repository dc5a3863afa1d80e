#include "simulation/lane_kernels.h"

#include <algorithm>
#include <iterator>

#include "simulation/cpu_features.h"

// Each kernel's entry, defined in its lane_kernel_*.cpp.
std::uint64_t CountHitsPlain(const TLanes& lanes);
#if defined(__x86_64__)
std::uint64_t CountHitsAvx512(const TLanes& lanes);
std::uint64_t CountHitsAvx2(const TLanes& lanes);
std::uint64_t CountHitsSsse3(const TLanes& lanes);
#endif
#if defined(__aarch64__)
std::uint64_t CountHitsNeon(const TLanes& lanes);
#endif
#if defined(__wasm_relaxed_simd__)
std::uint64_t CountHitsWasmRelaxedSimd(const TLanes& lanes);
std::uint64_t CountHitsWasmRelaxedSimdAllAhead(const TLanes& lanes);
#elif defined(__wasm_simd128__)
std::uint64_t CountHitsWasmSimd128FourGroups(const TLanes& lanes);
std::uint64_t CountHitsWasmSimd128FourGroupsAllAhead(const TLanes& lanes);
std::uint64_t CountHitsWasmSimd128TwoGroups(const TLanes& lanes);
#endif

namespace {

// Fastest first. A vector kernel's file is compiled on every processor but
// holds its code only where its row is; WebAssembly's SIMD kernels are built
// only into the module compiled for them, which loads only where it runs,
// and which of their arrangements is fastest depends on the engine, which
// times them (ChooseLaneKernel); the first is V8's.
constexpr TLaneKernel Kernels[] = {
#if defined(__x86_64__)
    {"Avx512", [] { return LaneCpuRunsAvx512() != 0; }, CountHitsAvx512},
    {"Avx2", [] { return LaneCpuRunsAvx2() != 0; }, CountHitsAvx2},
    {"Ssse3", [] { return LaneCpuRunsSsse3() != 0; }, CountHitsSsse3},
#endif
#if defined(__aarch64__)
    {"Neon", [] { return true; }, CountHitsNeon},
#endif
#if defined(__wasm_relaxed_simd__)
    {"WasmRelaxedSimd", [] { return true; }, CountHitsWasmRelaxedSimd},
    {"WasmRelaxedSimdAllAhead", [] { return true; }, CountHitsWasmRelaxedSimdAllAhead},
#elif defined(__wasm_simd128__)
    {"WasmSimd128FourGroups", [] { return true; }, CountHitsWasmSimd128FourGroups},
    {"WasmSimd128FourGroupsAllAhead", [] { return true; }, CountHitsWasmSimd128FourGroupsAllAhead},
    {"WasmSimd128TwoGroups", [] { return true; }, CountHitsWasmSimd128TwoGroups},
#endif
    {"Plain", [] { return true; }, CountHitsPlain},
};

// The kernel that runs take where one was chosen.
const TLaneKernel* Chosen = nullptr;

}  // namespace

std::span<const TLaneKernel> LaneKernels()
{
    return Kernels;
}

const TLaneKernel& FastestLaneKernel()
{
    // The last one runs everywhere, so one is found. Not std::ranges::find_if:
    // the libc++ of Debian 12's emscripten has no ranges.
    return *std::find_if(std::begin(Kernels), std::end(Kernels),
                         [](const TLaneKernel& kernel) { return kernel.CanRun(); });
}

const TLaneKernel& RunsLaneKernel()
{
    return Chosen != nullptr ? *Chosen : FastestLaneKernel();
}

void ChooseLaneKernel(const TLaneKernel& kernel)
{
    Chosen = &kernel;
}
