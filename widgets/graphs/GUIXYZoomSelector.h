#pragma once

#include "datamodel/controls/ParamControl.h"
#include "gui/light/LightWidget.h"
#include "gui/macos/2DRectangleGraphics.h"
#include "widgets/graphs/GraphGraphics.h"
#include "widgets/input/MouseCoordinatesMouseControl.h"

namespace Quarx::DataModel::GUIWidgets {

class CGUIXYZoomSelector;

/// Draws the outline of the selection.
class CGUIXYZoomSelectorGraphics : public CGraphGraphics {
public:
    CGUIXYZoomSelectorGraphics();

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;

    /// A size of 0 by 0 shows nothing.
    void SetSelection(const Core::C2DRectangle& selection);
    Core::C2DRectangle GetSelection() const { return {m_position, m_outline.GetSize()}; }
    /// White at first.
    void SetColor(const Graphics::CRGBColor& color) { m_outline.SetColor(color); }

private:
    Graphics::C2DRectangleGraphics m_outline;
    Core::C2DPoint m_position;
};

/// Turns a drag into a zoom, and a right click or a press with the reset modifier into a reset; each is one gesture
/// on the four parameters.
class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl {
public:
    CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget& next, CGUIXYZoomSelector& selector);

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;

    /// A GUI::EModifierKey; Alt at first.
    void SetResetModifierKey(int modifier) { m_resetModifier = modifier; }

private:
    void ForAllZoomControls(void (Controls::CParamControl::*operation)());
    void SelectTo(const Core::C2DPoint& corner);
    void ZoomTo(const Core::C2DPoint& corner);

    CGUIXYZoomSelector& m_selector;
    Core::C2DPoint m_anchor;
    bool m_dragging = false;
    int m_resetModifier = GUI::kModifierAlt;
};

/// Lets the user drag a rectangle over a view, then writes the zoom factors and offsets with which that rectangle
/// fills the view. It also reports the pointer's position through the X and Y parameters, whose controls' zoom and
/// offset stand for the present view. The parameters must outlive their connections.
class CGUIXYZoomSelector : public GUI::CLightWidget {
public:
    CGUIXYZoomSelector(ICaptureParam* x, ICaptureParam* y, ICaptureParam* xZoom, ICaptureParam* xOffset,
                       ICaptureParam* yZoom, ICaptureParam* yOffset);
    ~CGUIXYZoomSelector() override { DisconnectGraphics(); }

    CGUIXYZoomSelectorGraphics& GetGraphics() override { return m_graphics; }
    GUI::IMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }
    CGUIXYZoomSelectorMouseControl& GetMouseControl() { return m_mouseControl; }

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetXZoomControl() { return m_xZoom; }
    Controls::CParamControl& GetYZoomControl() { return m_yZoom; }
    Controls::CParamControl& GetXOffsetControl() { return m_xOffset; }
    Controls::CParamControl& GetYOffsetControl() { return m_yOffset; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_xZoom;
    Controls::CParamControl m_yZoom;
    Controls::CParamControl m_xOffset;
    Controls::CParamControl m_yOffset;
    CGUIXYZoomSelectorGraphics m_graphics;
    CGUIXYZoomSelectorMouseControl m_mouseControl;
};

} // namespace Quarx::DataModel::GUIWidgets
