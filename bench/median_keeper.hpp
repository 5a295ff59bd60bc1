// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks repeat each case because the machine may be busy with other work, and compare the
// medians of the repetitions against a baseline measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Prints the runs as the console reporter does and keeps each benchmark's median processor time (ns).
class MedianKeeper : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medianNs;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medianNs[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
};

// Runs `benchmarks`, each repeated so that a busy moment of the machine counts once, and returns each one's
// median processor time (ns) by name.
inline std::map<std::string, double>
medianTimes(std::initializer_list<benchmark::internal::Benchmark*> benchmarks, int* argc, char** argv) {
    for (auto* b : benchmarks)
        b->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::Initialize(argc, argv);
    MedianKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();
    return keeper.medianNs;
}
