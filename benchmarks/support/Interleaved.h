#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace Quarx::Benchmarks {

/// One side of a comparison: a run of work, how many units of the mark's measure it does, and what to do after each
/// run without the clock.
struct SMeasuredRun {
    std::function<void()> run;
    double units = 1;
    std::function<void()> after = {};
};

/// Compares a subject with its baseline on a noisy machine. Each iteration of the state runs both in turn, the order
/// changing from one to the next, and times each with the processor time of the whole process. When the loop ends it
/// reports the medians, per unit, as the counters "subject_us" and "baseline_us", and their quotient as "ratio".
/// A run should last a millisecond or more, so that the clock's own cost does not count.
void CompareInterleaved(benchmark::State& state, const SMeasuredRun& subject, const SMeasuredRun& baseline);

/// The number of iterations that a comparison registers with, odd so that the median is one of the runs.
inline constexpr int kComparisonRepetitions = 21;

} // namespace Quarx::Benchmarks
