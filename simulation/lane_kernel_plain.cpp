#include <array>
#include <cstdint>

#include "simulation/lane_byte_rule.h"
#include "simulation/lane_trials.h"
#include "simulation/simulation.h"

// The portable kernel, and the only one off x86-64: the two lanes of a
// stream side by side, a trial's presents in a bit mask, every draw kept or
// passed over without a branch.

namespace {

// A load a draw instead of a mask, a compare and a division.
constexpr std::array<std::uint8_t, 256> LotOfByte = [] {
    std::array<std::uint8_t, 256> lots{};
    for (std::uint32_t byte = 0; byte < lots.size(); ++byte) {
        lots[byte] = static_cast<std::uint8_t>(lane_byte_rule::LotOfByte(byte));
    }
    return lots;
}();

struct TPlainLane {
    static constexpr std::uint32_t AllPresents = (std::uint32_t{1} << PersonCount) - 1;

    std::uint32_t untaken = AllPresents;  // bit k: lot k not yet handed out
    std::uint32_t served = 0;             // persons who have their present
    // Written at every draw and overwritten until a draw is kept; element
    // PersonCount takes the draws after the last present.
    std::uint8_t giftOf[PersonCount + 1] = {};
    std::uint32_t trialsLeft = 0;
    std::uint64_t hits = 0;

    void Draw(std::uint32_t byte)
    {
        const std::uint32_t lot = LotOfByte[byte & 0xFF];
        giftOf[served] = static_cast<std::uint8_t>(lot);
        served += (untaken >> lot) & 1;  // a lot drawn again finds no bit
        untaken &= ~(std::uint32_t{1} << lot);
    }

    bool SomeoneHasTheirOwn() const
    {
        bool found = false;
        for (std::uint32_t person = 0; person < PersonCount; ++person) {
            found |= giftOf[person] == person;
        }
        return found;
    }

    // The draws left in a word after the last present are skipped, so a trial
    // starts on a fresh word: exact, since whether a byte is skipped depends
    // only on the bytes before it.
    void PlayWord(std::uint32_t word)
    {
        Draw(word);
        Draw(word >> 8);
        Draw(word >> 16);
        Draw(word >> 24);
        if (untaken == 0) {
            hits += SomeoneHasTheirOwn();
            --trialsLeft;
            untaken = AllPresents;
            served = 0;
        }
    }
};

}  // namespace

std::uint64_t CountHitsPlain(const TLanes& lanes)
{
    std::uint64_t hits = 0;
    for (int stream = 0; stream < StreamCount; ++stream) {
        platform::Xoshiro256 generator = lanes.Stream(stream);
        const int firstLane = 2 * stream;
        TPlainLane pair[2];
        pair[0].trialsLeft = lanes.TrialCount[firstLane];
        pair[1].trialsLeft = lanes.TrialCount[firstLane + 1];
        while (pair[0].trialsLeft > 0 || pair[1].trialsLeft > 0) {
            const std::uint64_t output = generator.Next();
            for (int i = 0; i < 2; ++i) {
                if (pair[i].trialsLeft > 0) {
                    pair[i].PlayWord(LaneHalf(output, firstLane + i));
                }
            }
        }
        hits += pair[0].hits + pair[1].hits;
    }
    return hits;
}
