#include <sys/platform/x86.h>

#include "simulation/cpu_features.h"

// glibc reports a feature active only where the processor has it, the
// operating system saves its registers and the glibc.cpu.hwcaps tunable has
// not switched it off, so that the tunable can force a slower kernel.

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
