// The run against a straightforward loop over the same trials, side by side
// in one process, with the ratio of their times per trial. See the README.

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/random.h"
#include "simulation/lane_kernels.h"
#include "simulation/lane_trials.h"
#include "simulation/simulation.h"

namespace {

// The trial loop written as the experiment is described, one draw at a time
// from std::mt19937, on a record of its own.
struct TStraightforwardState {
    std::int32_t TrialNumber, Person, TrialCount, Lot, NextPerson;
    bool Taken[PersonCount + 1];
    std::int32_t GiftOf[PersonCount + 1];
    bool OwnGiftFound;
    std::int32_t HitCount;
} StraightforwardRecord;

std::int32_t RunStraightforwardLoop(std::mt19937& generator, std::int32_t trialCount)
{
    std::uniform_int_distribution<int> lots(0, PersonCount - 1);
    auto& s = StraightforwardRecord;
    s.TrialCount = trialCount;
    s.HitCount = 0;
    for (s.TrialNumber = 1; s.TrialNumber <= s.TrialCount; ++s.TrialNumber) {
        for (s.Person = 1; s.Person <= PersonCount; ++s.Person) {
            s.Taken[s.Person] = false;
        }
        s.NextPerson = 1;
        while (s.NextPerson <= PersonCount) {
            s.Lot = lots(generator) + 1;
            if (!s.Taken[s.Lot]) {
                s.GiftOf[s.NextPerson] = s.Lot;
                s.Taken[s.Lot] = true;
                ++s.NextPerson;
            }
        }
        s.OwnGiftFound = false;
        for (s.Person = 1; s.Person <= PersonCount; ++s.Person) {
            if (s.GiftOf[s.Person] == s.Person) {
                s.OwnGiftFound = true;
            }
        }
        if (s.OwnGiftFound) {
            ++s.HitCount;
        }
    }
    return s.HitCount;
}

void ReportTimePerTrial(benchmark::State& state)
{
    state.counters["per_trial"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Straightforward(benchmark::State& state)
{
    std::mt19937 generator(12345);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunStraightforwardLoop(generator, static_cast<std::int32_t>(state.range(0))));
    }
    ReportTimePerTrial(state);
}

// The production run, as the Start command calls it.
void ProductionRun(benchmark::State& state)
{
    platform::SeedRandom(12345);
    for (auto _ : state) {
        SimulationState.HitCount = 0;
        SimulationState.TrialCount = static_cast<std::int32_t>(state.range(0));
        RunSimulation();
        benchmark::DoNotOptimize(SimulationState.HitCount);
    }
    ReportTimePerTrial(state);
}

// One kernel alone, so that every path the processor has gets a figure.
void Kernel(benchmark::State& state, const TLaneKernel& kernel)
{
    if (!kernel.CanRun()) {
        state.SkipWithError("this processor lacks the kernel's instructions");
        return;
    }
    platform::SeedRandom(12345);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kernel.CountHits(PrepareLanes(static_cast<std::uint32_t>(state.range(0)))));
    }
    ReportTimePerTrial(state);
}

void TrialCounts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Straightforward)->Apply(TrialCounts);
BENCHMARK(ProductionRun)->Apply(TrialCounts);

// Whether a run ended early: Google Benchmark 1.8 replaced a run's
// error_occurred by skipped, which 1.9 keeps alone; Debian 12 has 1.7.
template <typename TRun>
bool EndedEarly(const TRun& run)
{
    if constexpr (requires { run.skipped; }) {
        return run.skipped != 0;
    } else {
        return run.error_occurred;
    }
}

// Prints the usual table, then CPU time per trial and the ratio to the
// straightforward loop for each trial count: medians when repeated.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.repetitions <= 1 && run.run_type == Run::RT_Iteration;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!EndedEarly(run) && (single || median)) {
                const std::string& name = run.run_name.function_name;
                const double trials = std::stod(run.run_name.args);
                // CPU time in ms per iteration, as the benchmarks are declared.
                NanosecondsPerTrial[{name, run.run_name.args}] = run.GetAdjustedCPUTime() * 1e6 / trials;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-22s %10s %14s %8s\n", "path", "trials", "ns per trial", "ratio");
        for (const auto& [key, nanoseconds] : NanosecondsPerTrial) {
            const auto baseline = NanosecondsPerTrial.find({"Straightforward", key.second});
            const double ratio = baseline == NanosecondsPerTrial.end() ? 0 : baseline->second / nanoseconds;
            std::printf("%-22s %10s %14.2f %7.1fx\n", key.first.c_str(), key.second.c_str(), nanoseconds, ratio);
        }
    }

private:
    std::map<std::pair<std::string, std::string>, double> NanosecondsPerTrial;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    for (const TLaneKernel& kernel : LaneKernels()) {
        benchmark::RegisterBenchmark(("Kernel/" + std::string(kernel.Name)).c_str(), Kernel, kernel)
            ->Apply(TrialCounts);
    }
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
