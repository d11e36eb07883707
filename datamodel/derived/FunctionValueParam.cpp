#include "datamodel/derived/FunctionValueParam.h"

namespace Quarx::DataModel::Objects {

CFunctionValueParam::CFunctionValueParam() : m_listeners{MakeListener(kFunction), MakeListener(kX), MakeListener(kY)} {
}

CCaptureListener CFunctionValueParam::MakeListener(ESource slot) {
    return {[this] { NotifyValueChanged(); },
            [this, slot](bool captured) { SetCaptured(m_capturedSources.set(slot, captured).any()); }};
}

void CFunctionValueParam::SetX(IConstCaptureParam* x) {
    m_x = x;
    FollowParam(kX, x);
}

template <class Function, class GetAxis>
void CFunctionValueParam::FollowFunction(const Function* function, GetAxis getAxis) {
    m_listeners[kFunction].Listen(function);
    m_infoListener.Disconnect();
    if (!function)
        return;
    const auto copyAxis = [=, this] { GetInfo().CopyFrom(std::invoke(getAxis, function->GetInfo())); };
    copyAxis();
    m_infoListener = {function->GetInfo().GetChangedEvent(), copyAxis};
}

CCaptureCurveValueParam::CCaptureCurveValueParam(IConstCaptureCurve* curve, IConstCaptureParam* x) {
    SetCurve(curve);
    SetX(x);
}

void CCaptureCurveValueParam::SetCurve(IConstCaptureCurve* curve) {
    m_curve = curve;
    FollowFunction(curve, &IConstCurveInfo::GetYInfo);
}

void CCaptureCurveValueParam::Disconnect() {
    SetCurve(nullptr);
    SetX(nullptr);
}

double CCaptureCurveValueParam::GetValue() const {
    if (!m_curve || !GetX())
        return GetInfo().GetDefault();
    const double x = GetX()->GetValue();
    return m_curve->GetValue().Evaluate(x);
}

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(IConstCaptureSurface* surface, IConstCaptureParam* x,
                                                     IConstCaptureParam* y) {
    SetSurface(surface);
    SetX(x);
    SetY(y);
}

void CCaptureSurfaceValueParam::SetSurface(IConstCaptureSurface* surface) {
    m_surface = surface;
    FollowFunction(surface, &IConstSurfaceInfo::GetZInfo);
}

void CCaptureSurfaceValueParam::SetY(IConstCaptureParam* y) {
    m_y = y;
    FollowParam(kY, y);
}

void CCaptureSurfaceValueParam::Disconnect() {
    SetSurface(nullptr);
    SetX(nullptr);
    SetY(nullptr);
}

double CCaptureSurfaceValueParam::GetValue() const {
    if (!m_surface || !GetX() || !m_y)
        return GetInfo().GetDefault();
    const double x = GetX()->GetValue();
    const double y = m_y->GetValue();
    return m_surface->GetValue().Evaluate(x, y);
}

} // namespace Quarx::DataModel::Objects
