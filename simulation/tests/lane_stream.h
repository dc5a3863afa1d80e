#pragma once

#include <cstdint>

#include "platform/xoshiro256.h"

// A lane's random bits as its draws take them, 32 at a time: the model the
// tests hold the kernels to. Next() hands them out in the high half, where
// DrawBelow reads them.
struct TLaneStream {
    platform::Xoshiro256 Generator;
    std::uint64_t Output = 0;
    bool LowHalfLeft = false;

    std::uint64_t Next()
    {
        LowHalfLeft = !LowHalfLeft;
        if (LowHalfLeft) {
            Output = Generator.Next();
            return Output & 0xFFFFFFFF00000000;
        }
        return Output << 32;
    }
};
