#pragma once

#include "datamodel/links/CaptureParamTimeLink.h"
#include "datamodel/objects/BaseCaptureObject.h"

namespace Quarx::DataModel::Objects {

/// A parameter in front of another, its target, that makes the target glide to every value written into it.
/// A change that the target gets from elsewhere is taken over at once. While disabled, the target jumps.
class CCaptureParamAnimation : public TBaseCaptureObject<IConstCaptureParam>,
                               public Core::CEnable,
                               public virtual TIWrapperOf<ICaptureParam>,
                               public virtual Core::TIConnect<ICaptureParam>,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IRefreshTime {
public:
    /// Borrows both. The timer must tick on the thread that uses the animation.
    explicit CCaptureParamAnimation(System::ITimerProvider* timerProvider, ICaptureParam* target = nullptr);

    /// Takes over the target's description and value.
    void Connect(ICaptureParam* target) override;
    void Disconnect() override;

    double GetValue() const override { return m_value; }
    /// Does not clamp; the target does.
    void SetValue(double value) override;
    void Capture() override { SetCaptured(true); }
    void Release() override { SetCaptured(false); }

    void Enable(bool enable) override;
    void SetDuration(int milliseconds);
    void SetRefreshTime(int milliseconds) override { m_link.SetRefreshTime(milliseconds); }
    int GetRefreshTime() const override { return m_link.GetRefreshTime(); }
    void SetPaused(bool paused) override { m_link.SetPaused(paused); }

private:
    void OnTargetValueChanged();

    double m_value = 0;
    int m_duration = kDefaultGlideDuration;
    bool m_setting = false;
    CCaptureParamTimeLink m_link;
    Core::CConnection m_targetListener;
    Core::CConnection m_targetInfoListener;
};

} // namespace Quarx::DataModel::Objects
