#pragma once

#include "datamodel/objects/BaseCaptureObject.h"
#include "foundation/system/MTEventProvider.h"

#include <atomic>

namespace Quarx::DataModel::Objects {

/// [any] A parameter to read, set and listen to. Listeners run on the setting thread, under their event's
/// lock. The description is filled before the parameter is shared, and limits the value from the next `SetValue` on.
class CMTCaptureParam : public TBaseCaptureObject<IConstCaptureParam, System::CMTEventProvider>,
                        public virtual ICaptureParam {
public:
    CMTCaptureParam() = default;
    /// Copies the description and starts at its default.
    explicit CMTCaptureParam(const IConstParamInfo& info);
    /// Copies the description and the value.
    CMTCaptureParam(const CMTCaptureParam& other) : TBaseCaptureObject(other), m_value(other.GetValue()) {}

    /// Takes no lock.
    double GetValue() const override { return m_value; }
    void SetValue(double value) override;
    void Capture() override { SetCaptured(true); }
    void Release() override { SetCaptured(false); }

private:
    std::atomic<double> m_value = 0;
};

} // namespace Quarx::DataModel::Objects
