/*
 * Times two pieces of work in alternating order and reports their medians and ratio, so that a
 * drift of the machine's speed touches both alike.
 */
#include "benchmarks/support/Interleaved.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace Quarx::Benchmarks {
namespace {

/// In microseconds.
double GetProcessTime() {
    timespec time = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_nsec) * 1e-3;
}

double TimeRun(const SMeasuredRun& measured) {
    const double start = GetProcessTime();
    measured.run();
    // The time is taken before the follow-up work runs, which keeps that work out of the figure.
    const double time = (GetProcessTime() - start) / measured.units;
    if (measured.after)
        measured.after();
    return time;
}

// Needs at least one value. An even count gives the upper of the two middle ones.
double GetMedian(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    return *middle;
}

} // namespace

void CompareInterleaved(benchmark::State& state, const SMeasuredRun& subject, const SMeasuredRun& baseline) {
    std::vector<double> subjectTimes;
    std::vector<double> baselineTimes;
    for (auto _ : state) {
        // The count so far is the iteration's index: 0 starts with the subject, 1 with the
        // baseline.
        if (subjectTimes.size() % 2 == 0) {
            subjectTimes.push_back(TimeRun(subject));
            baselineTimes.push_back(TimeRun(baseline));
        } else {
            baselineTimes.push_back(TimeRun(baseline));
            subjectTimes.push_back(TimeRun(subject));
        }
    }
    // Without an iteration there is no median to read.
    if (subjectTimes.empty())
        return;
    const double subjectMedian = GetMedian(subjectTimes);
    const double baselineMedian = GetMedian(baselineTimes);
    state.counters["subject_us"] = subjectMedian;
    state.counters["baseline_us"] = baselineMedian;
    state.counters["ratio"] = subjectMedian / baselineMedian;
}

} // namespace Quarx::Benchmarks
