#pragma once

#include "widgets/graphs/FunctionViewer.h"

namespace Quarx::DataModel::Controls {

/// The model side of every display of a surface.
class ISurfaceViewer : public virtual IFunctionViewer, public virtual Core::TIConnect<IConstCaptureSurface> {
public:
    virtual CParamViewerConfig& GetZConfig() = 0;
    virtual const CParamViewerConfig& GetZConfigConst() const = 0;

    virtual IConstCaptureSurface* GetSurface() const = 0;
    /// The position on the Z axis of the surface's present value at positions on the X and Y axes.
    /// Without `clamp` it may lie outside 0 to 1.
    virtual double GetValueAt(double x, double y, bool clamp) const = 0;
};

class CSurfaceViewer : public TFunctionViewer<IConstCaptureSurface>, public virtual ISurfaceViewer {
public:
    explicit CSurfaceViewer(IConstCaptureSurface* surface) : TFunctionViewer(surface) {}

    CParamViewerConfig& GetZConfig() override { return GetAxis(2); }
    const CParamViewerConfig& GetZConfigConst() const override { return GetAxis(2); }
    IConstCaptureSurface* GetSurface() const override { return GetObject(); }
    double GetValueAt(double x, double y, bool clamp) const override;
};

} // namespace Quarx::DataModel::Controls
