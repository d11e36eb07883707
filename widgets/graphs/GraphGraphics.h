#pragma once

#include "datamodel/controls/ParamViewerConfig.h"
#include "foundation/core/Connection.h"
#include "graphics/2DGraphicsBase.h"

#include <vector>

namespace Quarx::DataModel::GUIWidgets {

/// [main] The base of the drawings of curves, grids, scales and maps. They are hit everywhere, ignore the update region
/// and redraw as a whole.
class CGraphGraphics : public Graphics::C2DGraphicsBase {
public:
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return true; }

protected:
    void RedrawOn(Core::IEventProvider& event);

    std::vector<Core::CConnection> m_connections;
};

/// A drawing that tells by how many pixels its zoomed content exceeds its size, for a skin's scroll bars.
class CZoomableGraphics : public CGraphGraphics {
public:
    double GetXExtraPixels() const { return (m_widthAxis.GetZoom() - 1) * GetSize().width; }
    double GetYExtraPixels() const { return (m_heightAxis.GetZoom() - 1) * GetSize().height; }
    /// Fired when a zoom or the size changed.
    Core::IEventProvider& GetExtraPixelsChangedEvent() const { return m_extraPixelsChanged; }

protected:
    /// The axes must outlive the drawing.
    CZoomableGraphics(const Controls::IParamViewerConfig& widthAxis, const Controls::IParamViewerConfig& heightAxis);

    void ReportExtraPixelsOn(Core::IEventProvider& event);

private:
    const Controls::IParamViewerConfig& m_widthAxis;
    const Controls::IParamViewerConfig& m_heightAxis;
    mutable Core::CEventProvider m_extraPixelsChanged;
};

} // namespace Quarx::DataModel::GUIWidgets
