#pragma once

#include "math/Function.h"
#include "math/tables/LookupTable.h"

#include <span>
#include <variant>
#include <vector>

namespace Quarx::Math {

/// [owner] Evaluates curves at the same places again and again, as a graph samples its curve at every change. A spline
/// table, the form of measured curves, is located among its values once for as long as its count and range stay, and
/// places between the same two values share that interval's cubic. The values are those of `Evaluate`, bit for bit. One
/// sampler serves one caller.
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

    /// Where the places lie in a table of this count and range.
    template <class T>
    struct SLocations {
        int count = 0;
        T min = 0;
        T max = 0;
        std::vector<SplinePlace<T>> places;
    };

    template <class T>
    void EvaluateSpline(const Spline<T>& table, std::span<double> values);

    std::vector<double> m_places;
    std::variant<std::monostate, SLocations<float>, SLocations<double>> m_locations;
};

} // namespace Quarx::Math
