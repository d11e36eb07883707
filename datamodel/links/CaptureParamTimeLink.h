#pragma once

#include "datamodel/RefreshTimer.h"
#include "datamodel/links/CaptureObjectLink.h"
#include "foundation/system/PreciseCPUWatch.h"

namespace Quarx::DataModel::Objects {

/// The length of a glide, in milliseconds, unless another is set.
inline constexpr int kDefaultGlideDuration = 250;

/// Moves its target to each new source value in a linear glide. A new value starts a full glide from where the target
/// stands, and the end of the source's gesture reaches the target only when the glide has ended.
/// The timer must tick on the thread that changes the source.
class CCaptureParamTimeLink : public TBaseCaptureObjectLink<IConstCaptureParam, ICaptureParam>,
                              public virtual Core::IRefreshTime {
public:
    explicit CCaptureParamTimeLink(System::ITimerProvider* timerProvider, IConstCaptureParam* source = nullptr,
                                   ICaptureParam* target = nullptr);

    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override { return m_timer.GetPeriod(); }

    /// With 0 or less the target jumps, and a running glide ends at once.
    void SetDuration(int milliseconds);

    /// True while the link itself is writing the target.
    bool IsStepping() const { return m_stepping; }

    void Update() override;

private:
    void OnDisabled() override { m_releasePending = false; }
    void OnSourceCaptured() override;
    void OnSourceReleased() override;

    bool BeginTransition();
    /// Answers whether the target has further to go.
    bool Step(double fraction);
    void Tick();
    void EndTransition();

    System::CPreciseCPUWatch m_watch;
    int m_duration = kDefaultGlideDuration;
    double m_startValue = 0;
    double m_endValue = 0;
    bool m_gliding = false;
    bool m_stepping = false;
    bool m_releasePending = false;
    CRefreshTimer m_timer;
};

} // namespace Quarx::DataModel::Objects
