#include "simulation/lane_model.h"

#include "simulation/lane_byte_rule.h"
#include "simulation/simulation.h"

TLaneBytes::TLaneBytes(const TLanes& lanes, int lane) : stream_(lanes.Stream(lane / 2)), lane_(lane)
{
}

std::uint32_t TLaneBytes::Next()
{
    if (bytesLeft_ == 0) {
        word_ = LaneHalf(stream_.Next(), lane_);
        bytesLeft_ = 4;
    }
    const std::uint32_t byte = word_ & 0xFF;
    word_ >>= 8;
    --bytesLeft_;
    return byte;
}

void TLaneBytes::StartWord()
{
    bytesLeft_ = 0;
}

std::uint32_t DrawLot(TLaneBytes& bytes)
{
    std::uint32_t lot = LotOfByte(bytes.Next());
    while (lot == DrawAgain) {
        lot = LotOfByte(bytes.Next());
    }
    return lot;
}

namespace {

// RunTrial's steps, with persons and presents numbered from 1.
bool OwnGiftFoundInTrial(TLaneBytes& bytes)
{
    bool Taken[PersonCount + 1];
    std::int32_t GiftOf[PersonCount + 1];
    for (std::int32_t Person = 1; Person <= PersonCount; ++Person) {
        Taken[Person] = false;
    }
    bytes.StartWord();
    std::int32_t NextPerson = 1;
    while (NextPerson <= PersonCount) {
        const auto Lot = static_cast<std::int32_t>(DrawLot(bytes)) + 1;
        if (!Taken[Lot]) {
            GiftOf[NextPerson] = Lot;
            Taken[Lot] = true;
            ++NextPerson;
        }
    }
    bool OwnGiftFound = false;
    for (std::int32_t Person = 1; Person <= PersonCount; ++Person) {
        if (GiftOf[Person] == Person) {
            OwnGiftFound = true;
        }
    }
    return OwnGiftFound;
}

}  // namespace

std::uint64_t CountHitsOfLaneModel(const TLanes& lanes)
{
    std::uint64_t hits = 0;
    for (int lane = 0; lane < LaneCount; ++lane) {
        TLaneBytes bytes(lanes, lane);
        for (std::uint32_t trial = 0; trial < lanes.TrialCount[lane]; ++trial) {
            hits += OwnGiftFoundInTrial(bytes);
        }
    }
    return hits;
}
