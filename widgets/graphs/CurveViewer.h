#pragma once

#include "widgets/graphs/FunctionViewer.h"

namespace Quarx::DataModel::Controls {

/// The model side of every display of a curve.
class ICurveViewer : public virtual IFunctionViewer, public virtual Core::TIConnect<IConstCaptureCurve> {
public:
    /// A vertical display runs the X axis down the height.
    virtual void SetVertical(bool vertical) = 0;
    virtual bool IsVertical() const = 0;

    virtual IConstCaptureCurve* GetCurve() const = 0;
    /// The position on the Y axis of the curve's present value at a position on the X axis.
    /// Without `clamp` it may lie outside 0 to 1.
    virtual double GetValueAt(double position, bool clamp) const = 0;
};

class CCurveViewer : public TFunctionViewer<IConstCaptureCurve>, public virtual ICurveViewer {
public:
    explicit CCurveViewer(IConstCaptureCurve* curve) : TFunctionViewer(curve) {}

    void SetVertical(bool vertical) override;
    bool IsVertical() const override { return m_vertical; }
    IConstCaptureCurve* GetCurve() const override { return GetObject(); }
    double GetValueAt(double position, bool clamp) const override;

private:
    bool m_vertical = false;
};

} // namespace Quarx::DataModel::Controls
