#pragma once

#include "datamodel/controls/ParamViewer.h"
#include "foundation/core/Enable.h"
#include "foundation/runtime/TypeInfo.h"

namespace Quarx::DataModel::Controls {

/// A viewer through which a widget also writes its parameter. A drag is `Capture`, any number of `SetPosition`, and
/// `Release`. Disabling blocks the writes but not the gestures.
class IParamControl : public virtual IParamViewer, public virtual Core::ICapture, public virtual Core::IEnable {
public:
    /// The position is limited to 0 to 1.
    virtual void SetPosition(double position) = 0;
    virtual void ResetToDefault() = 0;

    /// Both capture the mirror of the parameter's gesture and leave the parameter alone.
    virtual void CaptureParamGesture() = 0;
    virtual void CaptureParamGestureAgain() = 0;

    /// Divides every step by the fine factor. It stays off when the parameter's type has no finer steps.
    virtual void SetFineMode(bool fine) = 0;
    virtual bool IsFineMode() const = 0;
    /// At least 1; 10 at first.
    virtual void SetFineFactor(int factor) = 0;
    virtual int GetFineFactor() const = 0;

    /// How many steps a page key moves.
    virtual double GetStepMultiplier() const = 0;

    virtual ICaptureParam* GetConnectedObject() const = 0;
};

class CParamControl : public CBaseParamViewer,
                      public Core::CEnable,
                      public virtual IParamControl,
                      public virtual Core::TIConnect<ICaptureParam> {
public:
    /// The parameter is borrowed and never null, here as in `Connect`.
    explicit CParamControl(ICaptureParam* param) : CBaseParamViewer(param), m_writableParam(param) {}
    /// Ends a gesture that is still open, so that a host does not go on waiting for its end.
    ~CParamControl() override;

    void Connect(ICaptureParam* param) override;
    ICaptureParam* GetConnectedObject() const override { return m_writableParam; }

    void Capture() override { SetGesture(true); }
    void Release() override { SetGesture(false); }
    void SetPosition(double position) override;
    void ResetToDefault() override;
    void CaptureParamGesture() override { GetParamCapture().Capture(); }
    void CaptureParamGestureAgain() override { GetParamCapture().Capture(); }

    void SetFineMode(bool fine) override;
    bool IsFineMode() const override { return m_fineMode; }
    void SetFineFactor(int factor) override;
    int GetFineFactor() const override { return m_fineFactor; }
    double GetStepMultiplier() const override { return kStepMultiplier; }

private:
    static constexpr double kStepMultiplier = 5;
    static constexpr int kDefaultFineFactor = 10;

    void SetGesture(bool captured);
    void DivideSteps();

    ICaptureParam* m_writableParam;
    int m_fineFactor = kDefaultFineFactor;
    bool m_fineMode = false;
};

} // namespace Quarx::DataModel::Controls

QUARX_TYPE_INFO(Quarx::DataModel::Controls::IParamControl, "IParamControl", "{CFD9D9EA-536D-46e0-A7C0-5064F1699180}");
