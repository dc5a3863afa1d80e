#include <array>
#include <cstdint>

#include "simulation/lane_byte_rule.h"
#include "simulation/lane_trials.h"
#include "simulation/simulation.h"

// The portable kernel, and the only one off x86-64: the two lanes of a
// stream side by side, every draw kept or passed over without a branch.

namespace {

// The present bit of every byte's lot, 0 for a byte drawn again: one load
// per draw takes the place of the byte rule's mask, compare, division and
// shift.
constexpr std::array<std::uint32_t, 256> BitOfByte = [] {
    std::array<std::uint32_t, 256> bits{};
    for (std::uint32_t byte = 0; byte < bits.size(); ++byte) {
        const std::uint32_t lot = LotOfByte(byte);
        bits[byte] = lot == DrawAgain ? 0 : std::uint32_t{1} << lot;
    }
    return bits;
}();

// A trial in three bit masks: no array to write at every draw and read back
// at the end. Present k is bit k; the vector kernels keep it higher, where
// their lots 20 and 21 of a byte drawn again fall on a bit that is no
// present's (TLaneLayout), while the table here gives such a byte no bit at
// all.
struct TPlainLane {
    static constexpr std::uint32_t AllPresents = (std::uint32_t{1} << PersonCount) - 1;

    std::uint32_t Untaken = AllPresents;  // bit k: present k not yet handed out
    std::uint32_t NextPerson = 1;         // bit p: person p is next to receive a present
    std::uint32_t Own = 0;                // bit p: person p received their own present
    std::uint32_t TrialsLeft = 0;

    void Draw(std::uint32_t byte)
    {
        const std::uint32_t kept = Untaken & BitOfByte[byte & 0xFF];
        Untaken ^= kept;
        Own |= kept & NextPerson;
        NextPerson = kept != 0 ? NextPerson << 1 : NextPerson;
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
        if (Untaken == 0) {
            hits += Own != 0;
            --TrialsLeft;
            Untaken = AllPresents;
            NextPerson = 1;
            Own = 0;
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
        TPlainLane first{.TrialsLeft = lanes.TrialCount[firstLane]};
        TPlainLane second{.TrialsLeft = lanes.TrialCount[firstLane + 1]};
        // While both lanes have trials left, one test per output serves
        // both; then each lane plays only up to its share.
        while (first.TrialsLeft > 0 && second.TrialsLeft > 0) {
            const std::uint64_t output = generator.Next();
            first.PlayWord(LaneHalf(output, firstLane), hits);
            second.PlayWord(LaneHalf(output, firstLane + 1), hits);
        }
        while (first.TrialsLeft > 0 || second.TrialsLeft > 0) {
            const std::uint64_t output = generator.Next();
            if (first.TrialsLeft > 0) {
                first.PlayWord(LaneHalf(output, firstLane), hits);
            }
            if (second.TrialsLeft > 0) {
                second.PlayWord(LaneHalf(output, firstLane + 1), hits);
            }
        }
    }
    return hits;
}
