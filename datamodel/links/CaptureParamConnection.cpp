/*
 * Carries values and gestures between two parameters, each side listening to its own parameter and
 * writing to the other. A write can make the other side report a change in turn, so a depth
 * counter tells such echoes from fresh changes and drops them unless the constraint needs them.
 * Listening runs only while the connection is on and both parameters are present.
 */
#include "datamodel/links/CaptureParamConnection.h"

namespace Quarx::DataModel::Objects {

// The sides are not built yet when their references are passed here; the callbacks only store them
// for later use.
CCaptureParamConnection::CCaptureParamConnection(ICaptureParam* param2, ICaptureParam* param1)
    : m_first(MakeSide(param1, m_first, m_second)), m_second(MakeSide(param2, m_second, m_first)) {
}

auto CCaptureParamConnection::MakeSide(ICaptureParam* param, Side& self, Side& other) -> Side {
    return {param, CCaptureListener([this, &self, &other] { Transfer(self, other); },
                                    [&other](bool captured) { PassGesture(other, captured); })};
}

void CCaptureParamConnection::SetParam(Side& side, ICaptureParam* param) {
    const bool wasEnabled = IsEnabled();
    // Switching off first releases a gesture on the old parameter while the side still points to
    // it.
    Enable(false);
    side.param = param;
    Enable(wasEnabled);
}

void CCaptureParamConnection::Enable(bool enable) {
    if (!StoreEnabled(enable))
        return;
    if (!enable)
        StopListening();
    else if (HasBothParams())
        StartListening();
    NotifyEnabledChanged();
}

void CCaptureParamConnection::Disconnect() {
    SetParam1(nullptr);
    SetParam2(nullptr);
}

void CCaptureParamConnection::StartListening() {
    // The gesture is passed on before either listener starts, so it does not come back as an echo.
    // If both are captured, nothing is sent to the first.
    if (m_first.param->IsCaptured())
        PassGesture(m_second, true);
    else if (m_second.param->IsCaptured())
        PassGesture(m_first, true);
    m_first.listener.Listen(m_first.param);
    m_second.listener.Listen(m_second.param);
    // With the values remembered first, a relative connection starts with a step of zero and keeps
    // its offset.
    RememberValues();
    Transfer(m_first, m_second);
}

void CCaptureParamConnection::StopListening() {
    // Listeners stop before the releases, which would otherwise be forwarded back.
    m_second.listener.Stop();
    m_first.listener.Stop();
    for (Side* side : {&m_second, &m_first}) {
        if (side->capturedByConnection)
            PassGesture(*side, false);
    }
}

void CCaptureParamConnection::OnMappingChanged() {
    if (IsEnabled())
        Transfer(m_first, m_second);
}

void CCaptureParamConnection::PassGesture(Side& to, bool captured) {
    // Marks the gestures opened from here, so that stopping ends those and leaves the user's own
    // alone.
    to.capturedByConnection = captured;
    ForwardGesture(*to.param, captured);
}

void CCaptureParamConnection::Transfer(Side& from, Side& to) {
    const bool echoAllowed = m_constraint && !IsRelative();
    if (IsPaused() || !HasBothParams() || (m_depth > 0 && !echoAllowed))
        return;
    const double value = from.param->GetValue();
    // A value that was taken as written needs no way back, and a curve's round trip would only blur it.
    if (m_depth > 0 && IsCurved() && value == m_lastWritten)
        return;

    ++m_depth;
    // Relative mode passes on the step, not the value: with an unchanged scale, 10 to 15 moves a
    // destination at 40 to 45.
    if (IsRelative())
        to.param->SetValue(MapFrom(from, value) + to.param->GetValue() - MapFrom(from, from.lastValue));
    else
        WriteAbsolute(from, to);
    RememberValues();
    --m_depth;
}

void CCaptureParamConnection::WriteAbsolute(Side& from, Side& to) {
    const double mapped = MapFrom(from, from.param->GetValue());
    // Stored before the write, because an echo during it is compared with this value.
    m_lastWritten = mapped;
    to.param->SetValue(mapped);
    // A destination that clamps to the value that it already holds sends no echo.
    if (m_constraint && m_depth == 1 && HasBothParams() && Differs(to.param->GetValue(), mapped))
        Transfer(to, from);
}

double CCaptureParamConnection::MapFrom(const Side& from, double value) const {
    const IConstParamInfo& first = m_first.param->GetInfo();
    const IConstParamInfo& second = m_second.param->GetInfo();
    if (&from == &m_first)
        return MapValue(value, first, second);
    // A curve is undone with the ranges in forward order; without one, swapping the ranges is
    // enough.
    return IsCurved() ? UnmapValue(value, first, second) : MapValue(value, second, first);
}

void CCaptureParamConnection::RememberValues() {
    for (Side* side : {&m_first, &m_second}) {
        if (side->param)
            side->lastValue = side->param->GetValue();
    }
}

} // namespace Quarx::DataModel::Objects
