#pragma once

#include "datamodel/objects/BaseCaptureObject.h"
#include "foundation/core/OnDemandEvent.h"

namespace Quarx::DataModel::Objects {

/// [owner] The standard parameter. It keeps its value inside its description's range, also when the range changes, and
/// notifies only on a change. A new one has the range 0 to 0.
class CCaptureParam : public TBaseCaptureObject<IConstCaptureParam>, public virtual ICaptureParam {
public:
    CCaptureParam() { ListenToInfo(); }
    /// Copies the description and starts at its default.
    explicit CCaptureParam(const IConstParamInfo& info);
    /// Copies the description and the value.
    CCaptureParam(const CCaptureParam& other) : TBaseCaptureObject(other), m_value(other.m_value) { ListenToInfo(); }
    ~CCaptureParam() override { GetInfo().GetChangedEvent().PurgeListener(&m_infoListener); }

    double GetValue() const override { return m_value; }
    void SetValue(double value) override;
    void Capture() override { SetCaptured(true); }
    void Release() override { SetCaptured(false); }

    /// Fires after every `SetValue`, also one that changed nothing.
    Core::IEventProvider& GetValueSetEvent() const { return m_valueSetEvent.Get(); }

private:
    /// The description is a member, so its listener needs no connection of its own to outlive either.
    void ListenToInfo() { GetInfo().GetChangedEvent().AddListener(&m_infoListener); }
    void OnInfoChanged() { StoreClamped(m_value); }
    void StoreClamped(double value);

    double m_value = 0;
    Core::COnDemandEvent m_valueSetEvent;
    Core::TCommand<CCaptureParam> m_infoListener{this, &CCaptureParam::OnInfoChanged};
};

} // namespace Quarx::DataModel::Objects
