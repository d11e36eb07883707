/*
 * Pairs each time slot of the base ring with a number and reads the result as a curve. The values
 * share the ring's slot numbers, so both vectors must keep the same length: sizing, clearing and
 * reading handle them together.
 */
#include "math/history/SweptValues.h"

#include "math/FunctionRegistration.h"
#include "math/StoredItems.h"

namespace Quarx::Math {

void CSweptValues::SetPointsCount(int count) {
    Resize(count);
    // Sized from the capacity, not from count, because Resize rounds up and Advance may return any
    // slot of the ring.
    m_values = std::vector<double>(GetCapacity());
}

bool CSweptValues::AddValue(double time, double value) {
    const auto slot = Advance(time);
    if (slot)
        m_values[*slot] = value;
    return slot.has_value();
}

void CSweptValues::Clear() {
    ClearTimes();
    m_values = std::vector<double>();
}

double CSweptValues::Evaluate(double x) const {
    return Interpolate(x, [this](int slot) { return m_values[slot]; }).value_or(m_defaultValue);
}

bool CSweptValues::SerializeTo(Serialization::IWriteDataStream& stream) const {
    bool written = stream.WriteInt("version", kVersion);
    written &= Serialization::WriteVector(stream, "values", m_values, "value");
    written &= WriteTimes(stream);
    written &= stream.WriteDouble("defaultValue", m_defaultValue);
    return written;
}

bool CSweptValues::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    int version = 0;
    bool read = stream.ReadInt("version", version);
    read &= Serialization::ReadVector(stream, "values", m_values, "value");
    read &= ReadTimes(stream);
    read &= ReadOrZero(stream, "defaultValue", m_defaultValue);
    // Checked once both vectors are read, since slots found through the mask index m_values
    // without a bounds check.
    if (!IsConsistent(m_values.size())) {
        *this = CSweptValues();
        read = false;
    }
    return read || stream.HasChanged();
}

} // namespace Quarx::Math

QUARX_FUNCTION_CLASS(CSweptValues, IFunction, "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}");
