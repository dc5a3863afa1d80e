#include <array>
#include <cstdint>

#include "simulation/lane_byte_rule.h"
#include "simulation/lane_trials.h"
#include "simulation/simulation.h"

// The portable kernel, and the only one off x86-64: the two lanes of a
// stream side by side, every draw kept or passed over without a branch.

namespace {

// The lot's bit of every byte, 0 for a byte drawn again: a load a draw
// instead of a mask, a compare, a division and a shift.
constexpr std::array<std::uint32_t, 256> BitOfByte = [] {
    std::array<std::uint32_t, 256> bits{};
    for (std::uint32_t byte = 0; byte < bits.size(); ++byte) {
        const std::uint32_t lot = LotOfByte(byte);
        bits[byte] = lot == DrawAgain ? 0 : std::uint32_t{1} << lot;
    }
    return bits;
}();

// A trial in three bit masks, as the vector kernels keep it: no array to
// write at every draw and read back at the end.
struct TPlainLane {
    static constexpr std::uint32_t AllPresents = (std::uint32_t{1} << PersonCount) - 1;

    std::uint32_t untaken = AllPresents;  // bit k: lot k not yet handed out
    std::uint32_t nextPerson = 1;         // bit p: person p is next to receive a present
    std::uint32_t own = 0;                // bit p: person p received their own present
    std::uint32_t trialsLeft = 0;

    void Draw(std::uint32_t byte)
    {
        const std::uint32_t kept = untaken & BitOfByte[byte & 0xFF];
        untaken ^= kept;
        own |= kept & nextPerson;
        nextPerson = kept != 0 ? nextPerson << 1 : nextPerson;
    }

    // The draws left in a word after the last present are skipped, so a trial
    // starts on a fresh word: exact, since whether a byte is skipped depends
    // only on the bytes before it.
    void PlayWord(std::uint32_t word, std::uint64_t& hits)
    {
        Draw(word);
        Draw(word >> 8);
        Draw(word >> 16);
        Draw(word >> 24);
        if (untaken == 0) {
            hits += own != 0;
            --trialsLeft;
            untaken = AllPresents;
            nextPerson = 1;
            own = 0;
        }
    }
};

}  // namespace

std::uint64_t CountHitsPlain(const TLanes& lanes)
{
    std::uint64_t hits = 0;
    for (int stream = 0; stream < StreamCount; ++stream) {
        platform::TXoshiro256 generator = lanes.Stream(stream);
        const int firstLane = 2 * stream;
        TPlainLane first{.trialsLeft = lanes.TrialCount[firstLane]};
        TPlainLane second{.trialsLeft = lanes.TrialCount[firstLane + 1]};
        // Both lanes busy: one test an output fewer.
        while (first.trialsLeft > 0 && second.trialsLeft > 0) {
            const std::uint64_t output = generator.Next();
            first.PlayWord(LaneHalf(output, firstLane), hits);
            second.PlayWord(LaneHalf(output, firstLane + 1), hits);
        }
        while (first.trialsLeft > 0 || second.trialsLeft > 0) {
            const std::uint64_t output = generator.Next();
            if (first.trialsLeft > 0) {
                first.PlayWord(LaneHalf(output, firstLane), hits);
            }
            if (second.trialsLeft > 0) {
                second.PlayWord(LaneHalf(output, firstLane + 1), hits);
            }
        }
    }
    return hits;
}
