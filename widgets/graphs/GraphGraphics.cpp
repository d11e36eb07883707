/*
 * Subscribes drawings to the events that make them redraw or report new extra pixels. The handlers
 * capture `this`, so the connections are kept in the drawing itself.
 */
#include "widgets/graphs/GraphGraphics.h"

namespace Quarx::DataModel::GUIWidgets {

void CGraphGraphics::RedrawOn(Core::IEventProvider& event) {
    m_connections.emplace_back(event, [this] { Invalidate(); });
}

CZoomableGraphics::CZoomableGraphics(const Controls::IParamViewerConfig& widthAxis,
                                     const Controls::IParamViewerConfig& heightAxis)
    : m_widthAxis(widthAxis), m_heightAxis(heightAxis) {
    // Covers the size only; a derived class must add the events of its zooms.
    ReportExtraPixelsOn(GetSizeChangedEvent());
}

void CZoomableGraphics::ReportExtraPixelsOn(Core::IEventProvider& event) {
    m_connections.emplace_back(event, [this] { m_extraPixelsChanged.Notify(); });
}

} // namespace Quarx::DataModel::GUIWidgets
