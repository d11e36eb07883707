#pragma once

#include "datamodel/Interfaces.h"
#include "datamodel/info/ParamInfo.h"
#include "datamodel/info/ResponseCurve.h"
#include "foundation/core/OnDemandEvent.h"
#include "math/Function.h"

namespace Quarx::DataModel::Objects {

/// The options with which links and connections turn one parameter's value into another's.
class CParamMapping : public virtual IReverse {
public:
    void SetReverse(bool reverse) final;
    bool IsReverse() const final { return m_reverse; }
    Core::IEventProvider& GetReverseChangedEvent() const final { return m_reverseChangedEvent.Get(); }

    /// Whether the curve works on positions within the parameters' ranges instead of on plain values.
    void SetNormalized(bool normalized);
    bool IsNormalized() const { return m_normalized; }

    /// Takes one of EParamValueCurve.
    void SetResponseCurve(int code);

protected:
    CParamMapping() = default;

    /// Called after an option has changed, to write the targets anew.
    virtual void OnMappingChanged() = 0;

    /// A curve of the caller's own, for links that never map backwards.
    void SetResponseCurveFunction(const Math::IFunction* curve, bool owned);

    const Math::IFunction& GetCurve() const { return *m_curve; }
    bool IsCurved() const { return m_curve.Get() != GetResponseCurve(kCurveLinear).curve; }

    double MapValue(double value, const IConstParamInfo& from, const IConstParamInfo& to) const;
    /// The value of `from` that `MapValue` turns into this value of `to`.
    double UnmapValue(double value, const IConstParamInfo& from, const IConstParamInfo& to) const;

    /// These two change nothing unless the mapping is normalized.
    double ToPosition(double value, const IConstParamInfo& info) const;
    double FromPosition(double position, const IConstParamInfo& info) const;

private:
    double Mirror(double position, const IConstParamInfo& info) const;

    Core::TOwnership<const Math::IFunction> m_curve{GetResponseCurve(kCurveLinear).curve, false};
    const Math::IFunction* m_inverseCurve = m_curve.Get();
    bool m_reverse = false;
    bool m_normalized = false;
    Core::COnDemandEvent m_reverseChangedEvent;
};

/// Adds the mode in which the target moves by the source's change instead of to its value.
class CRelativeParamMapping : public CParamMapping {
public:
    /// Leaving the mode writes the target anew.
    void SetRelative(bool relative);
    bool IsRelative() const { return m_relative; }

private:
    bool m_relative = false;
};

} // namespace Quarx::DataModel::Objects
