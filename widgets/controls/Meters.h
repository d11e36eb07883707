#pragma once

#include "gui/light/LightWidget.h"
#include "widgets/looks/BarGraphics.h"
#include "widgets/looks/FilmStripGraphics.h"

// The mouse passes through a meter. Its parameter is borrowed and never null; the viewer's `Connect` exchanges it.

namespace Quarx::DataModel::GUIWidgets {

/// Shows a parameter as a frame of a film strip.
class CGUIImageParamMeter : public GUI::CLightWidget {
public:
    explicit CGUIImageParamMeter(IConstCaptureParam* param);
    ~CGUIImageParamMeter() override { DisconnectGraphics(); }

    Controls::CParamViewer& GetViewer() { return m_viewer; }
    CGUIImageParamMeterGraphics& GetGraphics() override { return m_graphics; }

private:
    Controls::CParamViewer m_viewer;
    CInactiveWidgetState m_state{*this};
    CGUIImageParamMeterGraphics m_graphics{m_viewer, m_state};
};

/// Shows a parameter as a lit bar, with or without a thumb.
class CGUIImageParamLinearMeter : public GUI::CLightWidget {
public:
    explicit CGUIImageParamLinearMeter(IConstCaptureParam* param);
    ~CGUIImageParamLinearMeter() override { DisconnectGraphics(); }

    Controls::CParamViewer& GetViewer() { return m_viewer; }
    CGUIImageParamLinearMeterGraphics& GetGraphics() override { return m_graphics; }

private:
    Controls::CParamViewer m_viewer;
    CGUIImageParamLinearMeterGraphics m_graphics{m_viewer, GetStateValue()};
};

} // namespace Quarx::DataModel::GUIWidgets
