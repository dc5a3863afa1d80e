#include "simulation/cpu_features.h"

// Without glibc (Windows): GCC's own query, which also asks whether the
// operating system saves the AVX and AVX-512 registers.

int LaneCpuRunsSsse3(void)
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}

int LaneCpuRunsAvx2(void)
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// As on Linux: AVX512BW for the 16-bit halves besides AVX512F.
int LaneCpuRunsAvx512(void)
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}
