#pragma once

#include "datamodel/RefreshTimer.h"
#include "datamodel/objects/BaseCaptureObject.h"
#include "foundation/core/Connection.h"
#include "foundation/system/PreciseCPUWatch.h"
#include "math/history/SweptCurvesFunction.h"
#include "math/history/SweptValues.h"

namespace Quarx::DataModel::Objects {

/// Samples a source on a timer and publishes the recent samples over an x axis of seconds, with 0 the newest and the
/// past negative. It takes no lock: the source is read, and observers are notified, on the timer's thread.
class CBaseHistory : public virtual Core::IRefreshTime {
public:
    /// Both discard what was recorded. A negative length counts as 0.
    void SetHistoryLength(int milliseconds);
    void SetRefreshTime(int milliseconds) override;
    int GetHistoryLength() const { return m_length; }
    int GetRefreshTime() const override;

    /// Stops the sampling while time goes on.
    void SetPaused(bool paused) { m_paused = paused; }
    bool IsPaused() const { return m_paused; }

protected:
    explicit CBaseHistory(System::ITimerProvider* timerProvider);

    /// A derived class ends its constructor with `Start` and begins its destructor with `Stop`.
    void Start(int refreshTime);
    void Stop() { m_timer.Stop(); }

private:
    virtual void Resize(int pointsCount) = 0;
    virtual void SetTimeAxis(const IConstParamInfo& axis) = 0;
    virtual void Sample(double seconds) = 0;

    void OnTimer();

    int m_length = 0;
    bool m_paused = false;
    System::CPreciseCPUWatch m_clock;
    CRefreshTimer m_timer;
};

/// The history of a parameter as a curve. Before the oldest sample it lies at the parameter's default.
class CCurveFromParamOverTime : public TBaseCaptureObject<IConstCaptureCurve>,
                                public CBaseHistory,
                                public virtual TIConstWrapperOf<IConstCaptureCurve> {
public:
    /// Borrows both. It starts with 10 s of samples every 50 ms.
    CCurveFromParamOverTime(IConstCaptureParam* source, System::ITimerProvider* timerProvider);
    ~CCurveFromParamOverTime() override { Stop(); }

    /// Keeps the recorded samples. Without a source nothing is recorded.
    void SetSource(IConstCaptureParam* source);
    void Disconnect() override { SetSource(nullptr); }

    const Math::IFunction& GetValue() const override { return m_history; }

private:
    void Resize(int pointsCount) override { m_history.SetPointsCount(pointsCount); }
    void SetTimeAxis(const IConstParamInfo& axis) override;
    void Sample(double seconds) override;
    void OnSourceInfoChanged();

    Math::CSweptValues m_history;
    IConstCaptureParam* m_source = nullptr;
    Core::CConnection m_sourceInfoListener;
};

/// The history of a curve as a surface whose y and z axes are the curve's x and y axes.
class CCaptureSurfaceFromCurveOverTime : public TBaseCaptureObject<IConstCaptureSurface>,
                                         public CBaseHistory,
                                         public virtual TIConstWrapperOf<IConstCaptureSurface> {
public:
    /// Borrows both. It starts with 10 s of samples every 100 ms.
    CCaptureSurfaceFromCurveOverTime(IConstCaptureCurve* source, System::ITimerProvider* timerProvider);
    ~CCaptureSurfaceFromCurveOverTime() override { Stop(); }

    /// Keeps the recorded samples. Without a source nothing is recorded.
    void SetSource(IConstCaptureCurve* source);
    void Disconnect() override { SetSource(nullptr); }

    const Math::IBinaryFunction& GetValue() const override { return m_history; }

private:
    void Resize(int pointsCount) override { m_history.SetCurvesCount(pointsCount); }
    void SetTimeAxis(const IConstParamInfo& axis) override;
    void Sample(double seconds) override;
    void OnSourceInfoChanged();

    Math::CSweptCurvesFunction m_history;
    IConstCaptureCurve* m_source = nullptr;
    Core::CConnection m_sourceInfoListener;
};

} // namespace Quarx::DataModel::Objects
