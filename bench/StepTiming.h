#pragma once
// Shared by the benchmarks that compare a physics step against raw Box2D: timing a step after a
// settling run, and a reporter that keeps each benchmark's time per size for a closing table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Seconds per step: `warmup` steps untimed (the pile settles), then the mean of `timed` steps.
template <class F>
double SecondsPerStep(int warmup, int timed, F&& step) {
    for (int i = 0; i < warmup; ++i) step();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < timed; ++i) step();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / timed;
}

// Prints the runs as usual and keeps their times (ms) by benchmark name and size argument.
class StepTableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            std::string name = r.benchmark_name();  // e.g. "BM_Raw/200/iterations:5/manual_time"
            size_t slash = name.find('/');
            ms[name.substr(0, slash)][std::stoi(name.substr(slash + 1))] = r.GetAdjustedRealTime();
        }
    }
    std::map<std::string, std::map<int, double>> ms;
};

}  // namespace bench
