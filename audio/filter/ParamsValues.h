#pragma once

#include "foundation/core/Vector.h"

#include <vector>

namespace Quarx::Audio::DSP {

using IConstParamsValues = Containers::IConstValueVector<double>;

/// The factor that turns a change over a block into a change per frame; 0 for a block without frames.
constexpr double GetPerFrameFactor(int frames) {
    return frames == 0 ? 0 : 1.0 / frames;
}

/// A fixed number of parameter values. An index out of range reads as 0 and is not written.
class CParamsValues : public virtual Containers::IValueVector<double> {
public:
    /// Zeros, unless values are given.
    explicit CParamsValues(int count = 0, const double* values = nullptr);
    CParamsValues(const IConstParamsValues& source) { Assign(source); }
    CParamsValues(const CParamsValues&) = default;
    CParamsValues& operator=(const CParamsValues&) = default;

    int GetCount() const override { return static_cast<int>(m_values.size()); }
    double GetValue(int index) const override { return Holds(index) ? m_values[index] : 0; }
    void SetValue(int index, double value) override;

    bool Equals(const IConstParamsValues& other) const;

    /// Both do nothing when the counts differ. The difference is (own - other) per frame.
    void SetDifference(const IConstParamsValues& other, int frames);
    void CopyValues(const IConstParamsValues& source);

protected:
    /// New values are 0. Allocates only beyond the largest count so far.
    void Resize(int count);
    void Assign(const IConstParamsValues& source);

private:
    bool Holds(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<double> m_values;
};

/// Parameter values whose number can change.
class CDynamicParamsValues : public CParamsValues {
public:
    using CParamsValues::CParamsValues;
    using CParamsValues::Resize;

    CDynamicParamsValues& operator=(const IConstParamsValues& source) {
        Assign(source);
        return *this;
    }
};

} // namespace Quarx::Audio::DSP
