#pragma once

#include "foundation/core/Vector.h"
#include "math/tables/Interpolators.h"

#include <algorithm>
#include <span>
#include <vector>

namespace Quarx::Core {

/// A function of one variable, stored as values at equally spaced positions from min to max. `T` is float or double,
/// and all arithmetic is done in it. Takes no locks; only `SetCount` and copying to a smaller table allocate.
template <class T, class Interpolator>
class TLookupTable : public virtual Containers::ICount {
public:
    using Sample = T;

    explicit TLookupTable(int count = 0, T min = 0, T max = 0) {
        TLookupTable::SetCount(count);
        SetMin(min);
        SetMax(max);
    }

    int GetCount() const final { return m_count; }

    /// Keeps the samples that it has and adds zeros. Set the first and the last value afterwards: that renews the
    /// guards.
    void SetCount(int count) override {
        m_count = std::max(count, 0);
        m_samples.resize(static_cast<std::size_t>(m_count) + kLeadingGuards + kTrailingGuards);
        UpdateScale();
    }

    T GetMin() const { return m_min; }
    T GetMax() const { return m_max; }

    void SetMin(T min) {
        m_min = min;
        UpdateScale();
    }

    void SetMax(T max) {
        m_max = max;
        UpdateScale();
    }

    /// The index runs from 0 to `GetCount() - 1` and is not checked, here and in `SetValue`.
    T GetValue(int index) const { return GetValues()[index]; }

    void SetValue(int index, T value) {
        m_samples[static_cast<std::size_t>(index) + kLeadingGuards] = value;
        if (index == 0)
            std::fill_n(m_samples.begin(), kLeadingGuards, value);
        if (index == m_count - 1)
            std::fill_n(m_samples.rbegin(), kTrailingGuards, value);
    }

    /// Lets `fill(T* values)` write all `GetCount()` values in place, in one pass, and renews the guards. Answers what
    /// `fill` answers: by convention, whether any value changed.
    template <class Fill>
    bool Assign(Fill&& fill) {
        return Assign(0, m_count, fill);
    }

    /// The same for a `fill` that writes only the values from `first` up to `end`: the guards are renewed only where
    /// that range reaches an end, so the others are not even touched.
    template <class Fill>
    bool Assign(int first, int end, Fill&& fill) {
        T* const values = m_samples.data() + kLeadingGuards;
        const bool changed = fill(values);
        if (first <= 0 && m_count > 0)
            std::fill_n(m_samples.begin(), kLeadingGuards, values[0]);
        if (end >= m_count && m_count > 0)
            std::fill_n(m_samples.rbegin(), kTrailingGuards, values[m_count - 1]);
        return changed;
    }

    /// The `GetCount()` values, without the guards.
    const T* GetValues() const { return m_samples.data() + kLeadingGuards; }

    /// Beyond the range gives the value at its end, for NaN the first value, and for a table without values 0.
    double Evaluate(double x) const { return Interpolate(GetPosition(static_cast<T>(x))); }

    /// Where x lies among the values: 0 at min, `GetCount() - 1` at max.
    T GetPosition(T x) const {
        const T clamped = x > m_max ? m_max : (x >= m_min ? x : m_min);
        return (clamped - m_min) * m_scale;
    }

    /// The value at a position. Any position is safe, since a stored range can be infinite or NaN.
    T Interpolate(T position) const {
        if (m_count == 0)
            return 0;
        return Interpolator::Interpolate(m_samples.data(), ToIndexRange(position), m_count - 1);
    }

    /// Where x lies among the values, for an interpolator that tells places (the spline's), and a table with values.
    /// Valid while the count, min and max stay.
    auto Locate(double x) const {
        return Interpolator::Locate(ToIndexRange(GetPosition(static_cast<T>(x))), m_count - 1);
    }

    /// The values at places that `Locate` gave, the same as `Evaluate` gives at their x. Places in the same interval
    /// as the place before share the work of that interval.
    template <class Place>
    void EvaluateAt(std::span<const Place> places, std::span<double> values) const {
        if (m_count == 0) {
            std::ranges::fill(values, 0.0);
            return;
        }
        std::ptrdiff_t index = -1;
        typename Interpolator::SSegment segment{};
        for (std::size_t place = 0; place < places.size(); ++place) {
            if (places[place].index != index) {
                index = places[place].index;
                segment = Interpolator::GetSegment(m_samples.data(), index);
            }
            values[place] = Interpolator::Evaluate(segment, places[place].fraction);
        }
    }

private:
    static constexpr int kLeadingGuards = Interpolator::kLeadingGuards;
    static constexpr int kTrailingGuards = Interpolator::kTrailingGuards;

    T ToIndexRange(T position) const { return position > 0 ? std::min(position, static_cast<T>(m_count - 1)) : 0; }

    void UpdateScale() {
        if (m_min < m_max || m_min > m_max)
            m_scale = static_cast<T>(m_count - 1) / (m_max - m_min);
    }

    int m_count = 0;
    std::vector<T> m_samples;
    T m_min = 0;
    T m_max = 0;
    T m_scale = 0;
};

template <class T>
using TNearestTable = TLookupTable<T, TNearestInterpolator<T, T>>;
template <class T>
using TLinearTable = TLookupTable<T, TLinearInterpolator<T, T>>;
template <class T>
using TSplineTable = TLookupTable<T, TConstrainedSplineInterpolator<T, T>>;

} // namespace Quarx::Core
