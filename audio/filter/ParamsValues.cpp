#include "audio/filter/ParamsValues.h"

#include <algorithm>

namespace Quarx::Audio::DSP {

CParamsValues::CParamsValues(int count, const double* values) {
    Resize(count);
    if (values)
        std::copy_n(values, m_values.size(), m_values.begin());
}

void CParamsValues::SetValue(int index, double value) {
    if (Holds(index))
        m_values[index] = value;
}

bool CParamsValues::Equals(const IConstParamsValues& other) const {
    bool equal = other.GetCount() == GetCount();
    for (int index = 0; equal && index < GetCount(); ++index)
        equal = m_values[index] == other[index];
    return equal;
}

void CParamsValues::SetDifference(const IConstParamsValues& other, int frames) {
    if (other.GetCount() != GetCount())
        return;
    for (int index = 0; index < GetCount(); ++index)
        m_values[index] = (m_values[index] - other[index]) * GetPerFrameFactor(frames);
}

void CParamsValues::CopyValues(const IConstParamsValues& source) {
    if (source.GetCount() == GetCount())
        Assign(source);
}

void CParamsValues::Resize(int count) {
    m_values.resize(static_cast<size_t>(std::max(count, 0)));
}

void CParamsValues::Assign(const IConstParamsValues& source) {
    Resize(source.GetCount());
    for (int index = 0; index < GetCount(); ++index)
        m_values[index] = source[index];
}

} // namespace Quarx::Audio::DSP
