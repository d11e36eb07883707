// A spline table should cost at most five times the plain interpolation, whatever its size.

#include "benchmarks/support/Interleaved.h"
#include "math/tables/LookupTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace Quarx::Benchmarks;

constexpr int kPointsPerSweep = 1000;
/// Enough for a run of a millisecond or more.
constexpr int kSweepsPerRun = 400;
constexpr int kSmallestTable = 301;

double SampleAt(int index) {
    return std::sin(index * 0.1);
}

/// Evaluates across the range 0 to 1, as a curve viewer does.
template <class Evaluation>
void Sweep(Evaluation evaluate) {
    for (int sweep = 0; sweep < kSweepsPerRun; ++sweep) {
        for (int point = 0; point < kPointsPerSweep; ++point) {
            double x = point * (1.0 / kPointsPerSweep);
            // Makes the compiler treat x as unknown, so that it cannot work out results ahead of
            // the loop. The call below keeps each result from being dropped as unused.
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(evaluate(x));
        }
    }
}

class CPlainInterpolation {
public:
    explicit CPlainInterpolation(int count) : m_count(count) {
        // Stores one sample more than the count, because interpolation reads the entry after the
        // index. At x = 1 with a count of 301, the index is 300 and the read of 301 still falls
        // inside the vector.
        for (int index = 0; index <= count; ++index)
            m_values.push_back(SampleAt(index));
    }

    void Run() const {
        Sweep([this](double x) {
            // With a count of 301, x = 0.999 gives position 299.7: index 299, and 0.7 of the way
            // to the next value. The clamp keeps the index within the table for x outside 0 to 1.
            const double position = std::clamp(x, 0.0, 1.0) * (m_count - 1);
            const int index = static_cast<int>(position);
            return m_values[index] + (m_values[index + 1] - m_values[index]) * (position - index);
        });
    }

private:
    int m_count;
    std::vector<double> m_values;
};

class CSplineSweep {
public:
    explicit CSplineSweep(int count) : m_table(count, 0, 1) {
        // Filled from the same function as the plain table, so both sides interpolate the same
        // curve.
        for (int index = 0; index < m_table.GetCount(); ++index)
            m_table.SetValue(index, SampleAt(index));
    }

    void Run() const {
        Sweep([this](double x) { return m_table.Evaluate(x); });
    }

private:
    Quarx::Core::TSplineTable<double> m_table;
};

/// Mark: at most 5.
void SplineOverPlainInterpolation(benchmark::State& state) {
    const CSplineSweep spline(static_cast<int>(state.range(0)));
    const CPlainInterpolation plain(static_cast<int>(state.range(0)));
    CompareInterleaved(state, {[&] { spline.Run(); }}, {[&] { plain.Run(); }});
}

/// The cost should not grow with the table.
void SplineOverSmallestSpline(benchmark::State& state) {
    // The number of evaluations stays at 400000 per run for every size, so the ratio shows the
    // effect of size alone. At 65536 entries, neighbouring points of the sweep lie about 65
    // entries apart, against less than one at 301.
    const CSplineSweep spline(static_cast<int>(state.range(0)));
    const CSplineSweep smallest(kSmallestTable);
    CompareInterleaved(state, {[&] { spline.Run(); }}, {[&] { smallest.Run(); }});
}

BENCHMARK(SplineOverPlainInterpolation)->Arg(kSmallestTable)->Arg(4096)->Arg(65536)->Iterations(kComparisonRepetitions);
// The smallest size is left out here, as it would be compared with itself.
BENCHMARK(SplineOverSmallestSpline)->Arg(4096)->Arg(65536)->Iterations(kComparisonRepetitions);

} // namespace
