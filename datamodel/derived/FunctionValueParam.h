#pragma once

#include "datamodel/CaptureListener.h"
#include "datamodel/objects/BaseCaptureObject.h"

#include <bitset>

namespace Quarx::DataModel::Objects {

/// The value of a curve or surface at a position that parameters give, described by the function's value axis.
/// It is captured while any of its sources is. All are borrowed and may be null; until all are set it reads as its
/// default.
class CFunctionValueParam : public TBaseCaptureObject<IConstCaptureParam>,
                            public virtual TIConstWrapperOf<IConstCaptureParam> {
public:
    void SetX(IConstCaptureParam* x);

protected:
    enum ESource { kFunction, kX, kY, kSourceCount };

    CFunctionValueParam();

    void FollowParam(ESource slot, const IConstCaptureParam* param) { m_listeners[slot].Listen(param); }

    /// Also copies the value axis, now and whenever the function's description changes.
    template <class Function, class GetAxis>
    void FollowFunction(const Function* function, GetAxis getAxis);

    IConstCaptureParam* GetX() const { return m_x; }

private:
    CCaptureListener MakeListener(ESource slot);

    IConstCaptureParam* m_x = nullptr;
    std::bitset<kSourceCount> m_capturedSources;
    CCaptureListener m_listeners[kSourceCount];
    Core::CConnection m_infoListener;
};

class CCaptureCurveValueParam : public CFunctionValueParam {
public:
    explicit CCaptureCurveValueParam(IConstCaptureCurve* curve = nullptr, IConstCaptureParam* x = nullptr);

    void SetCurve(IConstCaptureCurve* curve);
    void Disconnect() override;
    double GetValue() const override;

private:
    IConstCaptureCurve* m_curve = nullptr;
};

class CCaptureSurfaceValueParam : public CFunctionValueParam {
public:
    explicit CCaptureSurfaceValueParam(IConstCaptureSurface* surface = nullptr, IConstCaptureParam* x = nullptr,
                                       IConstCaptureParam* y = nullptr);

    void SetSurface(IConstCaptureSurface* surface);
    void SetY(IConstCaptureParam* y);
    void Disconnect() override;
    double GetValue() const override;

private:
    IConstCaptureSurface* m_surface = nullptr;
    IConstCaptureParam* m_y = nullptr;
};

} // namespace Quarx::DataModel::Objects
