#pragma once

#include <array>
#include <cstdint>

namespace platform {

// xoshiro256++ (Blackman and Vigna): 256 bits of state, period 2^256 - 1,
// passes the usual statistical batteries and is cheap enough for the trial
// loop. Plain data so that fast paths can copy and step it without ceremony.
struct TXoshiro256 {
    // The generator's shift and rotations, named for the vector kernels that
    // step many generators at once.
    static constexpr int ResultRotation = 23;
    static constexpr int StateShift = 17;
    static constexpr int StateRotation = 45;

    std::array<std::uint64_t, 4> State;

    // Expands a 64-bit seed through SplitMix64, so that neighbouring seeds give
    // unrelated states and the all-zero state can never arise.
    static constexpr TXoshiro256 FromSeed(std::uint64_t seed)
    {
        TXoshiro256 generator{};
        for (auto& word : generator.State) {
            word = SplitMix64(seed);
        }
        return generator;
    }

    constexpr std::uint64_t Next()
    {
        auto& s = State;
        const std::uint64_t result = RotateLeft(s[0] + s[3], ResultRotation) + s[0];
        const std::uint64_t shifted = s[1] << StateShift;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= shifted;
        s[3] = RotateLeft(s[3], StateRotation);
        return result;
    }

    // Advances by 2^128 steps: calling it k times on copies of one generator
    // gives k streams that cannot overlap in any feasible run.
    constexpr void Jump()
    {
        constexpr std::array<std::uint64_t, 4> JumpPolynomial = {0x180ec6d33cfd0abaULL, 0xd5a61266f0c9392cULL,
                                                                 0xa9582618e03fc9aaULL, 0x39abdc4529b1661cULL};
        std::array<std::uint64_t, 4> sum{};
        for (const std::uint64_t word : JumpPolynomial) {
            for (int bit = 0; bit < 64; ++bit) {
                if (word & (std::uint64_t{1} << bit)) {
                    for (int i = 0; i < 4; ++i) {
                        sum[i] ^= State[i];
                    }
                }
                Next();
            }
        }
        State = sum;
    }

    // One step of SplitMix64 (Steele, Lea and Flood): a strong 64-bit mixer.
    static constexpr std::uint64_t SplitMix64(std::uint64_t& counter)
    {
        std::uint64_t z = (counter += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    static constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
};

// An exactly uniform integer in [0, bound) by Lemire's multiply-shift with
// its rejection step: of the 2^32 possible 32-bit inputs, the 2^32 mod bound
// that would favour the low results are drawn again. Takes the high 32 bits
// of each 64-bit output of any generator with Next().
template <class Generator>
constexpr std::uint32_t DrawBelow(Generator& generator, std::uint32_t bound)
{
    auto draw = [&] { return static_cast<std::uint64_t>(generator.Next() >> 32) * bound; };
    std::uint64_t product = draw();
    if (static_cast<std::uint32_t>(product) < bound) {
        const std::uint32_t threshold = (0U - bound) % bound;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = draw();
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace platform
