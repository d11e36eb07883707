/*
 * Holds the functions that reduce a list of values to one number, and a table that finds them by
 * name. Extremes and the mean give 0 for an empty list, while the ordering tests give 1 for fewer
 * than two values, as no pair can fail.
 */
#include "datamodel/links/MuxFunctions.h"

#include "datamodel/Helpers.h"
#include "foundation/core/TextFunctions.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace Quarx::DataModel::Objects {

namespace {

using Values = std::span<const double>;

template <class Beats>
double Extreme(Values values) {
    double result = values.empty() ? 0 : values.front();
    for (const double value : values)
        result = Beats()(result, value) ? result : value;
    return result;
}

double Mean(Values values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

template <MuxFunction Function>
double Negated(Values values) {
    // The result is negated, not the values: "-max" of 1 and 3 is -3.
    return -Function(values);
}

/// 1 when the test gives the expected answer for every pair of neighbours. The choice of test decides about NaN.
template <class Test, bool Expected>
double Ordered(Values values) {
    // For 1, 2, 2 the last pair fails "<" but passes "<=". A pair with NaN passes those two, which
    // expect false from the opposite test, and fails ">" and ">=".
    const auto fails = [](double previous, double next) { return Test()(previous, next) != Expected; };
    return std::ranges::adjacent_find(values, fails) == values.end() ? 1.0 : 0.0;
}

struct Different {
    bool operator()(double first, double second) const { return Differs(first, second); }
};

constexpr struct {
    const char* name;
    MuxFunction function;
} kMuxFunctions[] = {
    {"max", Extreme<std::greater<>>},
    {"min", Extreme<std::less<>>},
    {"-max", Negated<Extreme<std::greater<>>>},
    {"-min", Negated<Extreme<std::less<>>>},
    {"-mean", Negated<Mean>},
    {"<", Ordered<std::greater_equal<>, false>},
    {"<=", Ordered<std::greater<>, false>},
    {">", Ordered<std::greater<>, true>},
    {">=", Ordered<std::greater_equal<>, true>},
    {"=", Ordered<Different, false>},
};

} // namespace

MuxFunction GetMuxFunction(const char* name) {
    for (const auto& entry : kMuxFunctions) {
        if (Core::SafeStrEqual(entry.name, name))
            return entry.function;
    }
    // "mean" has no entry in the table and is found through this fallback.
    return Mean;
}

} // namespace Quarx::DataModel::Objects
