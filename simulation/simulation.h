#pragma once

#include <cstdint>

// The gift-exchange experiment: PersonCount people draw their presents by lot;
// a trial is a hit when at least one of them draws their own.

inline constexpr std::int32_t PersonCount = 20;

// All working data of a run, loop variables included, in one record that lives
// as long as the process. Person and present k are element k - 1 of the arrays.
struct TSimulationState {
    std::int32_t TrialNumber;          // current trial of the run, from 1
    std::int32_t Person;               // loop variable over the persons, 1..PersonCount
    std::int32_t TrialCount;           // trials of the run, set by the caller
    std::int32_t Lot;                  // the present most recently drawn, 1..PersonCount
    std::int32_t NextPerson;           // next person to receive a present; PersonCount + 1 when all have one
    bool Taken[PersonCount];           // present k has been handed out in this trial
    std::int32_t GiftOf[PersonCount];  // the present that person p received in this trial
    bool OwnGiftFound;                 // some person received their own present in this trial
    std::int32_t HitCount;             // trials of the run in which OwnGiftFound was true
    double RelativeFrequency;          // HitCount / TrialCount of the last run that finished
};

extern TSimulationState SimulationState;

// One trial: hands out the presents by drawing lots without replacement and
// looks for a person with their own present.
void RunTrial();

// A whole run of SimulationState.TrialCount trials. The caller sets HitCount to
// 0 and TrialCount, and seeds the generator. A TrialCount of 0 throws
// platform::TInvalidOperationError and leaves RelativeFrequency as it was.
void RunSimulation();
