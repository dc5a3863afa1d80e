#pragma once

// A vector kernel's code between GESCHENK_LANE_TARGET_BEGIN("avx2") and
// GESCHENK_LANE_TARGET_END is compiled for those processor extensions,
// whatever the tree's flags, so that the rest of the program runs on every
// processor; the kernel is called only where CanRun says so. The
// intrinsics' headers come before it, the driver's templates inside.
// GESCHENK_LANE_GCC_WARNING_OFF turns off, for the rest of the file, a
// warning that GCC alone knows.
#define GESCHENK_LANE_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define GESCHENK_LANE_TARGET_BEGIN(extensions) \
    GESCHENK_LANE_PRAGMA(clang attribute push(__attribute__((target(extensions))), apply_to = function))
#define GESCHENK_LANE_TARGET_END _Pragma("clang attribute pop")
#define GESCHENK_LANE_GCC_WARNING_OFF(warning)
#else
#define GESCHENK_LANE_TARGET_BEGIN(extensions) _Pragma("GCC push_options") GESCHENK_LANE_PRAGMA(GCC target(extensions))
#define GESCHENK_LANE_TARGET_END _Pragma("GCC pop_options")
#define GESCHENK_LANE_GCC_WARNING_OFF(warning) GESCHENK_LANE_PRAGMA(GCC diagnostic ignored warning)
#endif
