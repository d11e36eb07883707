/*
 * Turns each update into a timed glide: it restarts the watch and records where the target stands
 * and where the source is, and timer ticks then write points on the line between them. A release
 * of the source during a glide is held back until the glide ends. Ticks outside a glide do
 * nothing, so the timer can keep running.
 */
#include "datamodel/links/CaptureParamTimeLink.h"

#include <algorithm>

namespace Quarx::DataModel::Objects {

CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider* timerProvider, IConstCaptureParam* source,
                                             ICaptureParam* target)
    : TBaseCaptureObjectLink(source, target), m_timer(timerProvider, [this] { Tick(); }) {
    m_timer.Start(kDefaultRefreshTime);
}

void CCaptureParamTimeLink::SetRefreshTime(int milliseconds) {
    if (milliseconds != m_timer.GetPeriod())
        m_timer.Start(milliseconds);
}

void CCaptureParamTimeLink::SetDuration(int milliseconds) {
    const int previous = std::exchange(m_duration, milliseconds);
    // A running glide finishes here instead of waiting for the next timer tick.
    if (milliseconds <= 0 && previous > 0 && !IsPaused())
        Tick();
}

void CCaptureParamTimeLink::Update() {
    m_watch.Start();
    m_gliding = BeginTransition();
    if (!m_gliding)
        EndTransition();
    else if (m_duration <= 0)
        Tick();
}

void CCaptureParamTimeLink::OnSourceCaptured() {
    // A new capture during the glide cancels the waiting release, so the target sees one unbroken
    // gesture.
    m_releasePending = false;
    if (!IsCaptureForwarded())
        TBaseCaptureObjectLink::OnSourceCaptured();
}

void CCaptureParamTimeLink::OnSourceReleased() {
    if (!IsCaptureForwarded())
        return;
    if (m_gliding)
        m_releasePending = true;
    else
        TBaseCaptureObjectLink::OnSourceReleased();
}

bool CCaptureParamTimeLink::BeginTransition() {
    if (!GetSource() || !GetTarget())
        return false;
    m_startValue = GetTarget()->GetValue();
    m_endValue = GetSource()->GetValue();
    return Differs(m_startValue, m_endValue);
}

bool CCaptureParamTimeLink::Step(double fraction) {
    ICaptureParam* target = GetTarget();
    if (!target)
        return true;
    if (target->GetValue() == m_endValue)
        return false;
    const CScopedFlag stepping(m_stepping);
    // From 2 to 10 in 250 ms, a tick at 100 ms has fraction 0.4 and writes 5.2; the last step
    // writes the exact end value.
    target->SetValue(fraction < 1 ? (m_endValue - m_startValue) * fraction + m_startValue : m_endValue);
    return Differs(target->GetValue(), m_endValue);
}

void CCaptureParamTimeLink::Tick() {
    if (!m_gliding)
        return;
    const double fraction = m_duration > 0 ? std::min(m_watch.GetElapsedMilliseconds() / m_duration, 1.0) : 1.0;
    const bool lastStep = fraction == 1;
    // Cleared before the write, because a listener of the target may start a new glide, which sets
    // the flag again.
    if (lastStep)
        m_gliding = false;
    const bool furtherToGo = Step(fraction);
    // The last step ends the glide whatever the target kept, unless the step itself has started a new one.
    if (lastStep ? !m_gliding : !furtherToGo)
        EndTransition();
}

void CCaptureParamTimeLink::EndTransition() {
    m_gliding = false;
    if (std::exchange(m_releasePending, false))
        EndForwardedGesture();
}

} // namespace Quarx::DataModel::Objects
