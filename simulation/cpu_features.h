#pragma once

// What the x86-64 vector kernels need, as glibc reports it active: supported
// by the processor and the operating system, and not switched off by the
// glibc.cpu.hwcaps tunable. Written in C, as glibc's <sys/platform/x86.h> is.
#ifdef __cplusplus
extern "C" {
#endif

int LaneCpuRunsSsse3(void);
int LaneCpuRunsAvx2(void);
int LaneCpuRunsAvx512(void);

#ifdef __cplusplus
}
#endif
