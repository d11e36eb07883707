#include "datamodel/derived/History.h"

#include <algorithm>

namespace Quarx::DataModel::Objects {

namespace {

constexpr int kDefaultHistoryLength = 10'000;
constexpr int kSurfaceRefreshTime = 100;
constexpr double kSecondsPerMillisecond = 0.001;

} // namespace

CBaseHistory::CBaseHistory(System::ITimerProvider* timerProvider) : m_timer(timerProvider, [this] { OnTimer(); }) {
}

void CBaseHistory::Start(int refreshTime) {
    m_clock.Start();
    SetRefreshTime(refreshTime);
    SetHistoryLength(kDefaultHistoryLength);
}

void CBaseHistory::SetHistoryLength(int milliseconds) {
    m_length = std::max(milliseconds, 0);
    Resize(m_length / GetRefreshTime());
    SetTimeAxis(CParamInfo(kParamTypeReal, -m_length * kSecondsPerMillisecond, 0, 0, "time", "s"));
}

void CBaseHistory::SetRefreshTime(int milliseconds) {
    m_timer.Start(milliseconds);
    Resize(m_length / GetRefreshTime());
}

int CBaseHistory::GetRefreshTime() const {
    return std::max(m_timer.GetPeriod(), 1);
}

void CBaseHistory::OnTimer() {
    if (!m_paused)
        Sample(static_cast<float>(m_clock.GetElapsedSeconds()));
}

CCurveFromParamOverTime::CCurveFromParamOverTime(IConstCaptureParam* source, System::ITimerProvider* timerProvider)
    : CBaseHistory(timerProvider) {
    SetSource(source);
    Start(kDefaultRefreshTime);
}

void CCurveFromParamOverTime::SetSource(IConstCaptureParam* source) {
    m_sourceInfoListener.Disconnect();
    m_history.SetDefaultValue(0);
    m_source = source;
    if (!source)
        return;
    OnSourceInfoChanged();
    m_sourceInfoListener = {source->GetInfo().GetChangedEvent(), [this] { OnSourceInfoChanged(); }};
}

void CCurveFromParamOverTime::SetTimeAxis(const IConstParamInfo& axis) {
    m_history.SetDuration(-axis.GetMin());
    GetInfo().SetXInfo(axis);
}

void CCurveFromParamOverTime::Sample(double seconds) {
    if (!m_source)
        return;
    m_history.AddValue(seconds, m_source->GetValue());
    NotifyValueChanged();
}

void CCurveFromParamOverTime::OnSourceInfoChanged() {
    m_history.SetDefaultValue(m_source->GetInfo().GetDefault());
    GetInfo().SetYInfo(m_source->GetInfo());
}

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(IConstCaptureCurve* source,
                                                                   System::ITimerProvider* timerProvider)
    : CBaseHistory(timerProvider) {
    SetSource(source);
    Start(kSurfaceRefreshTime);
}

void CCaptureSurfaceFromCurveOverTime::SetSource(IConstCaptureCurve* source) {
    m_sourceInfoListener.Disconnect();
    m_history.SetDefaultCurve(Math::CConstantFunction(0));
    m_source = source;
    if (source) {
        OnSourceInfoChanged();
        m_sourceInfoListener = {source->GetInfo().GetChangedEvent(), [this] { OnSourceInfoChanged(); }};
    }
    NotifyValueChanged();
}

void CCaptureSurfaceFromCurveOverTime::SetTimeAxis(const IConstParamInfo& axis) {
    m_history.SetDuration(-axis.GetMin());
    GetInfo().SetXInfo(axis);
    NotifyValueChanged();
}

void CCaptureSurfaceFromCurveOverTime::Sample(double seconds) {
    if (!m_source)
        return;
    m_history.AddCurve(seconds, m_source->GetValue());
    NotifyValueChanged();
}

void CCaptureSurfaceFromCurveOverTime::OnSourceInfoChanged() {
    const IConstCurveInfo& curve = m_source->GetInfo();
    m_history.SetDefaultCurve(Math::CConstantFunction(curve.GetYInfo().GetDefault()));
    GetInfo().SetYInfo(curve.GetXInfo());
    GetInfo().SetZInfo(curve.GetYInfo());
}

} // namespace Quarx::DataModel::Objects
