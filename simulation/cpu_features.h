#pragma once

// What the x86-64 vector kernels need, supported by the processor and the
// operating system: on Linux as glibc reports it active, so that the
// glibc.cpu.hwcaps tunable can switch a kernel off (cpu_features_glibc.c);
// on Windows as GCC's own query reports it (cpu_features_gcc.c). CMake
// builds the one for the target; other processors need neither. Written in
// C, as glibc's <sys/platform/x86.h> is.
#ifdef __cplusplus
extern "C" {
#endif

int LaneCpuRunsSsse3(void);
int LaneCpuRunsAvx2(void);
int LaneCpuRunsAvx512(void);

#ifdef __cplusplus
}
#endif
