#include "simulation/cpu_features.h"

#if defined(__x86_64__)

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

#endif
