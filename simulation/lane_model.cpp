/*
 * Plays each lane's trials one by one with plain arrays, giving the count that the kernels are
 * tested against. CountHitsOfLaneModel keeps one byte source per lane; each trial drops what is
 * left of its word, then draws until every person is served. A byte drawn again and a present
 * already taken both use up a byte, so the order of reading decides the result.
 */
#include "simulation/lane_model.h"

#include "simulation/lane_byte_rule.h"
#include "simulation/simulation.h"

// Both lanes of a pair step their own copy of one stream: lanes 6 and 7 read stream 3.
TLaneBytes::TLaneBytes(const TLanes& lanes, int lane) : Stream(lanes.Stream(lane / 2)), Lane(lane)
{
}

std::uint32_t TLaneBytes::Next()
{
    if (BytesLeft == 0) {
        Word = LaneHalf(Stream.Next(), Lane);
        BytesLeft = 4;
    }
    const std::uint32_t byte = Word & 0xFF;
    Word >>= 8;
    --BytesLeft;
    return byte;
}

void TLaneBytes::StartWord()
{
    BytesLeft = 0;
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
    bool taken[PersonCount + 1];
    // Needs no clearing, as the drawing loop ends only once entries 1..20 are set.
    std::int32_t giftOf[PersonCount + 1];
    for (std::int32_t person = 1; person <= PersonCount; ++person) {
        taken[person] = false;
    }
    bytes.StartWord();
    std::int32_t nextPerson = 1;
    while (nextPerson <= PersonCount) {
        const auto lot = static_cast<std::int32_t>(DrawLot(bytes)) + 1;
        if (!taken[lot]) {
            giftOf[nextPerson] = lot;
            taken[lot] = true;
            ++nextPerson;
        }
    }
    bool ownGiftFound = false;
    for (std::int32_t person = 1; person <= PersonCount; ++person) {
        if (giftOf[person] == person) {
            ownGiftFound = true;
        }
    }
    return ownGiftFound;
}

}  // namespace

std::uint64_t CountHitsOfLaneModel(const TLanes& lanes)
{
    std::uint64_t hits = 0;
    for (int lane = 0; lane < LaneCount; ++lane) {
        // Made once per lane: made anew for each trial, it would replay the same bytes.
        TLaneBytes bytes(lanes, lane);
        for (std::uint32_t trial = 0; trial < lanes.TrialCount[lane]; ++trial) {
            hits += OwnGiftFoundInTrial(bytes);
        }
    }
    return hits;
}
