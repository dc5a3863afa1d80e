#include "simulation/cpu_features.h"

#if defined(__x86_64__) && defined(__GLIBC__)

#include <sys/platform/x86.h>

int LaneCpuRunsSsse3(void)
{
    return CPU_FEATURE_ACTIVE(SSSE3);
}

int LaneCpuRunsAvx2(void)
{
    return CPU_FEATURE_ACTIVE(AVX2);
}

// The AVX-512 kernel multiplies 16-bit halves (AVX512BW) besides its 32-bit
// work (AVX512F).
int LaneCpuRunsAvx512(void)
{
    return CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW);
}

#elif defined(__x86_64__)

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

int LaneCpuRunsAvx512(void)
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

#endif
