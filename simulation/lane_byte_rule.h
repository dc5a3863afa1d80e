#pragma once

#include <cstdint>

#include "simulation/simulation.h"

// How a lane turns random bits into lots: one byte a draw, four to a 32-bit
// word, byte 0 first. Of the byte's low six bits v, v < 60 gives the lot
// v / 3, so every lot 0..19 comes from exactly three of the 64 values; the
// four values from 60 up are drawn again. Exactly uniform, and a rejection
// costs only the byte.

// The lot of a byte that is drawn again.
inline constexpr std::uint32_t DrawAgain = PersonCount;

constexpr std::uint32_t LotOfByte(std::uint32_t byte)
{
    const std::uint32_t v = byte & 63;
    return v < 60 ? v / 3 : DrawAgain;
}

// Vectors divide by 3 with a 16-bit multiply-high: (v * 21846) >> 16 is v / 3
// for every v below 64, so the values drawn again give 20 or 21, which no
// present bit answers to.
inline constexpr std::uint16_t ThirdMultiplier = 21846;
static_assert(
    [] {
        for (std::uint32_t v = 0; v < 64; ++v) {
            if ((v * ThirdMultiplier) >> 16 != v / 3) {
                return false;
            }
        }
        return true;
    }(),
    "the multiply-high must divide every six-bit value by 3");
