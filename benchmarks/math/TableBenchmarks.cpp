// A spline table should cost at most five times the plain interpolation, whatever its size.

#include "math/tables/LookupTable.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kPointsPerSweep = 1000;

double SampleAt(int index) {
    return std::sin(index * 0.1);
}

/// Evaluates across the range 0 to 1, as a curve viewer does.
template <class Evaluation>
void Sweep(benchmark::State& state, Evaluation evaluate) {
    for (auto _ : state) {
        for (int point = 0; point < kPointsPerSweep; ++point) {
            double x = point * (1.0 / kPointsPerSweep);
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(evaluate(x));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPointsPerSweep);
}

void PlainLinearInterpolation(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<double> values;
    for (int index = 0; index <= count; ++index)
        values.push_back(SampleAt(index));
    Sweep(state, [&](double x) {
        const double position = std::clamp(x, 0.0, 1.0) * (count - 1);
        const int index = static_cast<int>(position);
        return values[index] + (values[index + 1] - values[index]) * (position - index);
    });
}

void SplineTable(benchmark::State& state) {
    Quarx::Core::TSplineTable<double> table(static_cast<int>(state.range(0)), 0, 1);
    for (int index = 0; index < table.GetCount(); ++index)
        table.SetValue(index, SampleAt(index));
    Sweep(state, [&](double x) { return table.Evaluate(x); });
}

BENCHMARK(PlainLinearInterpolation)->Arg(301)->Arg(4096)->Arg(65536);
BENCHMARK(SplineTable)->Arg(301)->Arg(4096)->Arg(65536);

} // namespace
