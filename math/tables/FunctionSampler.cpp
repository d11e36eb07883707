#include "math/tables/FunctionSampler.h"

#include "foundation/core/ExactClass.h"
#include "math/tables/LUTFunction.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>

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
    if (located->tableBefore.size() == static_cast<size_t>(table.GetCount()) && MarkChangedIntervals(table, *located)) {
        EvaluateChanged(table, *located, values);
    } else {
        table.EvaluateAt(std::span<const SplinePlace<T>>(located->places), values);
    }
    located->tableBefore.assign(table.GetValues(), table.GetValues() + table.GetCount());
    located->valuesBefore.assign(values.begin(), values.end());
}

template <class T>
bool CFunctionSampler::MarkChangedIntervals(const Spline<T>& table, SLocations<T>& located) {
    using Interpolator = Core::TConstrainedSplineInterpolator<T, T>;
    using Bits = std::conditional_t<sizeof(T) == sizeof(uint64_t), uint64_t, uint32_t>;
    const auto count = static_cast<std::ptrdiff_t>(table.GetCount());
    const T* const values = table.GetValues();
    const auto isChanged = [&](std::ptrdiff_t value) {
        return std::bit_cast<Bits>(values[value]) != std::bit_cast<Bits>(located.tableBefore[value]);
    };
    // Where most of the table changed, finding what did costs more than it spares.
    std::ptrdiff_t changedValues = 0;
    for (std::ptrdiff_t value = 0; value < count; ++value)
        changedValues += isChanged(value);
    if (changedValues * 2 > count)
        return false;
    // The cubic of the interval at an index, counted with the guards, reads the guarded samples from one before it to
    // two after it, and the guards repeat the values at the ends: a guarded sample counts in the intervals from two
    // before it to one after it.
    constexpr std::ptrdiff_t kBefore = 2 - Interpolator::kLeadingGuards;
    constexpr std::ptrdiff_t kAfter = 1 + Interpolator::kLeadingGuards;
    const std::ptrdiff_t intervals = count + Interpolator::kLeadingGuards + Interpolator::kTrailingGuards;
    located.changed.assign(static_cast<size_t>(intervals), 0);
    for (std::ptrdiff_t value = 0; value < count; ++value) {
        if (!isChanged(value))
            continue;
        const std::ptrdiff_t last = std::min(value + kAfter, intervals - 1);
        for (std::ptrdiff_t interval = std::max<std::ptrdiff_t>(value - kBefore, 0); interval <= last; ++interval)
            located.changed[interval] = 1;
    }
    return true;
}

template <class T>
void CFunctionSampler::EvaluateChanged(const Spline<T>& table, const SLocations<T>& located, std::span<double> values) {
    // Places kept in shorter runs than this are evaluated with the changed ones around them, which gives the same
    // bits, so that a table that changed all over is evaluated in a few long steps.
    constexpr size_t kShortestKept = 8;
    const std::span<const SplinePlace<T>> places(located.places);
    const uint8_t* const changed = located.changed.data();
    const size_t count = places.size();
    for (size_t place = 0; place < count;) {
        size_t first = place;
        while (first < count && !changed[places[first].index])
            ++first;
        std::copy(located.valuesBefore.begin() + place, located.valuesBefore.begin() + first, values.begin() + place);
        if (first == count)
            break;
        size_t lastChanged = first;
        for (size_t next = first + 1; next < count && next - lastChanged <= kShortestKept; ++next)
            if (changed[places[next].index])
                lastChanged = next;
        const size_t end = lastChanged + 1;
        table.EvaluateAt(places.subspan(first, end - first), values.subspan(first, end - first));
        place = end;
    }
}

} // namespace Quarx::Math
