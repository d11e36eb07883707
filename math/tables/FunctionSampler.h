#pragma once

#include "math/Function.h"
#include "math/tables/LookupTable.h"

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace Quarx::Math {

/// [owner] Evaluates curves at the same places again and again, as a graph samples its curve at every change. A spline
/// table, the form of measured curves, is located among its values once for as long as its count and range stay, and
/// places between the same two values share that interval's cubic; a place whose interval's cubic comes from the same
/// values, to the bit, as at the last call keeps the value that it had, so that a table that changed in a part is
/// evaluated in that part. The values are those of `Evaluate`, bit for bit. One sampler serves one caller.
class CFunctionSampler {
public:
    /// The x of every place. Locations found for the earlier ones are forgotten.
    void SetPlaces(std::vector<double> places);
    const std::vector<double>& GetPlaces() const { return m_places; }

    /// The function at every place, into `values`, which must be as long as the places.
    void Evaluate(const IFunction& function, std::span<double> values);

private:
    template <class T>
    using Spline = Core::TSplineTable<T>;
    template <class T>
    using SplinePlace = typename Core::TConstrainedSplineInterpolator<T, T>::SPlace;

    /// Where the places lie in a table of this count and range, and what the last call found there.
    template <class T>
    struct SLocations {
        int count = 0;
        T min = 0;
        T max = 0;
        std::vector<SplinePlace<T>> places;
        /// The table's values at the last call, and the values that it gave at the places; empty before the first.
        std::vector<T> tableBefore{};
        std::vector<double> valuesBefore{};
        /// Whether each interval's cubic may differ from the one at the last call, by the interval's index.
        std::vector<uint8_t> changed{};
    };

    template <class T>
    void EvaluateSpline(const Spline<T>& table, std::span<double> values);
    /// Marks the intervals whose cubics read a value that is not the same to the bit as at the last call; false,
    /// marking nothing, where most values changed.
    template <class T>
    static bool MarkChangedIntervals(const Spline<T>& table, SLocations<T>& located);
    /// Evaluates the places from the first to the last whose intervals changed, and takes the others over.
    template <class T>
    static void EvaluateChanged(const Spline<T>& table, const SLocations<T>& located, std::span<double> values);

    std::vector<double> m_places;
    std::variant<std::monostate, SLocations<float>, SLocations<double>> m_locations;
};

} // namespace Quarx::Math
