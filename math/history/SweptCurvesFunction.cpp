/*
 * Keeps a curve for each slot of the ring of times that CSweptHistory manages. The base decides
 * which slot a new time takes and which slots an evaluation needs, and this class stores or
 * evaluates the curves there. `m_curves` must therefore keep as many entries as the ring has
 * slots.
 */
#include "math/history/SweptCurvesFunction.h"

#include "foundation/serialization/VectorSerializers.h"
#include "math/FunctionRegistration.h"
#include "math/algebra/Constants.h"

namespace Quarx::Math {

CSweptCurvesFunction::CSweptCurvesFunction() {
    SetDefaultCurve(CConstantFunction());
}

void CSweptCurvesFunction::SetCurvesCount(int count) {
    Resize(count);
    // The size comes from GetCapacity because the ring may hold more than `count`.
    m_curves = std::vector<CFunctionSlot>(GetCapacity());
}

bool CSweptCurvesFunction::AddCurve(double time, const IFunction& curve) {
    // The curve is cloned only after the time is accepted.
    const auto slot = Advance(time);
    if (slot)
        m_curves[*slot].Set(curve.Clone(), true);
    return slot.has_value();
}

void CSweptCurvesFunction::Clear() {
    ClearTimes();
    m_curves = std::vector<CFunctionSlot>();
}

double CSweptCurvesFunction::Evaluate(double x, double y) const {
    const auto value = Interpolate(x, [this, y](int slot) { return m_curves[slot].Get()->Evaluate(y); });
    return value ? *value : m_defaultCurve.Get()->Evaluate(y);
}

bool CSweptCurvesFunction::SerializeTo(Serialization::IWriteDataStream& stream) const {
    bool written = stream.WriteInt("version", kVersion);
    // `&=` does not short-circuit, so the later parts are written even after one fails.
    written &= Serialization::WriteVector(stream, "values", m_curves, "value");
    written &= WriteTimes(stream);
    written &= stream.WriteObject("defaultValue", m_defaultCurve);
    return written;
}

bool CSweptCurvesFunction::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    bool read = Serialization::ReadVector(stream, "values", m_curves, "value");
    read &= ReadTimes(stream);
    if (!stream.ReadObject("defaultValue", m_defaultCurve) && !stream.HasChanged()) {
        SetDefaultCurve(CConstantFunction());
        read = false;
    }
    // The order matters: HasEveryCurve indexes `m_curves` and runs only once IsConsistent has
    // accepted its size.
    if (!IsConsistent(m_curves.size()) || !HasEveryCurve()) {
        *this = CSweptCurvesFunction();
        read = false;
    }
    return read || stream.HasChanged();
}

bool CSweptCurvesFunction::HasEveryCurve() const {
    // Only recorded slots are checked, since the others may still be empty. Evaluate calls the
    // curves without a null check.
    for (int age = 0; age < GetRecordedCount(); ++age) {
        if (!m_curves[GetSlotOfAge(age)].Get())
            return false;
    }
    return m_defaultCurve.Get() != nullptr;
}

} // namespace Quarx::Math

QUARX_FUNCTION_CLASS(CSweptCurvesFunction, IBinaryFunction, "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}");
