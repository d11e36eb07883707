#include "math/tables/FunctionSampler.h"

#include "foundation/core/ExactClass.h"
#include "math/tables/LUTFunction.h"

namespace Quarx::Math {

using Core::AsExactly;

void CFunctionSampler::SetPlaces(std::vector<double> places) {
    m_places = std::move(places);
    m_locations = std::monostate{};
}

void CFunctionSampler::Evaluate(const IFunction& function, std::span<double> values) {
    if (const auto* spline = AsExactly<TLUTFunction<Spline<double>>>(function))
        return EvaluateSpline(spline->GetTable(), values);
    if (const auto* spline = AsExactly<TLUTFunction<Spline<float>>>(function))
        return EvaluateSpline(spline->GetTable(), values);
    for (std::size_t place = 0; place < m_places.size(); ++place)
        values[place] = function.Evaluate(m_places[place]);
}

template <class T>
void CFunctionSampler::EvaluateSpline(const Spline<T>& table, std::span<double> values) {
    if (table.GetCount() == 0)
        return table.EvaluateAt(std::span<const SplinePlace<T>>(), values);
    auto* located = std::get_if<SLocations<T>>(&m_locations);
    // A range that is NaN equals nothing, and is located again at every call.
    if (!located || located->count != table.GetCount() || located->min != table.GetMin() ||
        located->max != table.GetMax()) {
        located = &m_locations.emplace<SLocations<T>>(
            SLocations<T>{.count = table.GetCount(), .min = table.GetMin(), .max = table.GetMax(), .places = {}});
        located->places.reserve(m_places.size());
        for (const double place : m_places)
            located->places.push_back(table.Locate(place));
    }
    table.EvaluateAt(std::span<const SplinePlace<T>>(located->places), values);
}

} // namespace Quarx::Math
