/*
 * Turns a rubber-band drag into new zoom and offset values for two axes. The mouse control keeps
 * the anchor and stretches the selection, which lives in the graphics; on release ZoomTo reads it
 * back from there and writes the four parameters. All four are captured before the first change
 * and released after the last, so a drag or a reset stays one gesture.
 */
#include "widgets/graphs/GUIXYZoomSelector.h"

#include "graphics/surfaces/DrawSurface.h"
#include "widgets/graphs/Plotting.h"

namespace Quarx::DataModel::GUIWidgets {

using Controls::CParamControl;
using Core::C2DPoint;
using Core::C2DRectangle;

namespace {

/// One direction of the view as it was when the button was released.
class CViewAxis {
public:
    /// The pixels of a `reversed` axis run against its positions.
    CViewAxis(const CParamControl& control, int extent, bool reversed)
        : m_zoom(control.GetZoom()), m_offset(control.GetZoomOffset()), m_extent(extent), m_reversed(reversed) {}

    /// Keeps a pixel inside what the whole range covers.
    int Confine(int pixel) const {
        // The part of the range hidden before pixel 0, in view lengths. The offset counts from the
        // low end, which on a reversed axis lies at the last pixel, hence 1 - offset. With zoom 2,
        // offset 0.25 and 101 reversed pixels, 0.75 is hidden, and the pixels -74 to 125 are
        // allowed.
        const double hidden = (m_zoom - 1) * (m_reversed ? 1 - m_offset : m_offset);
        const int lowest = Plotting::ToPixel(-hidden * (m_extent - 1));
        const int highest = Plotting::ToPixel((m_zoom - hidden) * (m_extent - 1));
        return std::min(std::max(pixel, lowest), highest);
    }

    // The zoom that makes the span fill the view: 25 of 100 pixels under zoom 2 give 8. A span of
    // 0 or 1 pixel keeps the present zoom, so a click without a drag does not zoom in.
    double GetZoomFor(int length) const { return (length > 1 ? static_cast<double>(m_extent) / length : 1) * m_zoom; }

    /// Sets the offset that centres a span of pixels under the new zoom. Without zoom there is none.
    void Centre(int start, int length, double newZoom, CParamControl& offset) const {
        // The division by newZoom - 1 below needs this.
        if (newZoom == 1)
            return;
        // The extent must be at least 2, which ZoomTo checks.
        const double inView = (start + length * 0.5) / (m_extent - 1);
        // From a place in the view to one in the whole range, using the old zoom and offset. From
        // zoom 1 with 101 pixels, a span of 20 from pixel 50 has its centre at 0.6. If the new
        // zoom is 5, the offset becomes (3 - 0.5) / 4 = 0.625, which shows 0.5 to 0.7.
        const double centre = ((m_reversed ? 1 - inView : inView) + (m_zoom - 1) * m_offset) / m_zoom;
        offset.GetConnectedObject()->SetValue((centre * newZoom - 0.5) / (newZoom - 1));
    }

private:
    // Copies on purpose: ZoomTo writes the new zoom before it calls Centre, which still needs the
    // old one.
    double m_zoom;
    double m_offset;
    int m_extent;
    bool m_reversed;
};

} // namespace

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics() {
    m_connections.emplace_back(m_outline.GetInvalidateEvent(),
                               [this](const C2DRectangle& area) { InvalidateArea(area); });
}

// The outline has a size but no place of its own, so the surface is shifted to the selection's
// origin while it draws.
void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
    surface.SaveState();
    surface.Translate(Core::C2DVector(m_position));
    m_outline.Draw(surface, nullptr);
    surface.RestoreState();
}

// Both rectangles are invalidated, the previous one to erase the old outline and the new one to
// draw it. The previous one has to be read before the members change.
void CGUIXYZoomSelectorGraphics::SetSelection(const C2DRectangle& selection) {
    const C2DRectangle previous = GetSelection();
    if (selection == previous)
        return;
    m_position = selection.origin;
    m_outline.SetSize(selection.size);
    InvalidateArea(previous);
    InvalidateArea(selection);
}

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget& next, CGUIXYZoomSelector& selector)
    : CMouseCoordinatesMouseControl(next, selector.GetGraphics(), selector.GetXControl(), selector.GetYControl()),
      m_selector(selector) {
}

// Finishes one operation on all four controls before the caller starts the next, so no parameter
// changes while another is still uncaptured.
void CGUIXYZoomSelectorMouseControl::ForAllZoomControls(void (CParamControl::*operation)()) {
    for (CParamControl* control : {&m_selector.GetXZoomControl(), &m_selector.GetYZoomControl(),
                                   &m_selector.GetXOffsetControl(), &m_selector.GetYOffsetControl()})
        (control->*operation)();
}

// The corner may lie on any side of the anchor; normalizing lets the user drag in every direction.
void CGUIXYZoomSelectorMouseControl::SelectTo(const C2DPoint& corner) {
    m_selector.GetGraphics().SetSelection(C2DRectangle(m_anchor, corner).Normalize());
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event) {
    // A reset is complete within the press. It leaves m_dragging false, so the release that
    // follows neither zooms nor releases the controls a second time.
    if (event.IsKeyPressed(m_resetModifier)) {
        ForAllZoomControls(&CParamControl::Capture);
        ForAllZoomControls(&CParamControl::ResetToDefault);
        ForAllZoomControls(&CParamControl::Release);
    } else {
        m_dragging = true;
        m_anchor = event.GetPosition();
        SelectTo(m_anchor);
        // This capture lasts until OnLeftButtonUp.
        ForAllZoomControls(&CParamControl::Capture);
    }
    CMouseCoordinatesMouseControl::OnLeftButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnMouseDrag(const GUI::IMouseEvent& event) {
    if (m_dragging)
        SelectTo(event.GetPosition());
    CMouseCoordinatesMouseControl::OnMouseMove(event);
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event) {
    // Clears the flag and tells whether a drag was under way. The controls are released even when
    // ZoomTo returns early, which balances the capture made by the press.
    if (std::exchange(m_dragging, false)) {
        ZoomTo(event.GetPosition());
        ForAllZoomControls(&CParamControl::Release);
        // Only now may the selection be emptied, because ZoomTo takes its rectangle from the
        // graphics.
        m_selector.GetGraphics().SetSelection({event.GetPosition(), Core::C2DSize()});
    }
    CMouseCoordinatesMouseControl::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::ZoomTo(const C2DPoint& corner) {
    const auto [width, height] = m_selector.GetSize();
    // Centre divides by the extent less one.
    if (width < 2 || height < 2)
        return;
    const CViewAxis x(m_selector.GetXControl(), width, false);
    // Rows count downwards while Y positions run upwards, so this axis is reversed.
    const CViewAxis y(m_selector.GetYControl(), height, true);
    // The pointer may have left the widget. The confined corner goes through SelectTo so that the
    // rectangle read back is normalized.
    SelectTo({x.Confine(corner.x), y.Confine(corner.y)});
    const auto [origin, size] = m_selector.GetGraphics().GetSelection();

    // The parameters may limit the zoom, and the offsets depend on what they took.
    ICaptureParam* xZoom = m_selector.GetXZoomControl().GetConnectedObject();
    ICaptureParam* yZoom = m_selector.GetYZoomControl().GetConnectedObject();
    xZoom->SetValue(x.GetZoomFor(size.width));
    yZoom->SetValue(y.GetZoomFor(size.height));
    x.Centre(origin.x, size.width, xZoom->GetValue(), m_selector.GetXOffsetControl());
    y.Centre(origin.y, size.height, yZoom->GetValue(), m_selector.GetYOffsetControl());
}

// The reset itself waits for the button to come up; until then the four parameters stay captured.
void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(const GUI::IMouseEvent&) {
    ForAllZoomControls(&CParamControl::Capture);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(const GUI::IMouseEvent&) {
    ForAllZoomControls(&CParamControl::ResetToDefault);
    ForAllZoomControls(&CParamControl::Release);
}

// The mouse control is given the base class's target, named explicitly because the override
// returns the mouse control itself. It also takes the graphics and the X and Y controls from this
// object, so it must remain the last member declared.
CGUIXYZoomSelector::CGUIXYZoomSelector(ICaptureParam* x, ICaptureParam* y, ICaptureParam* xZoom, ICaptureParam* xOffset,
                                       ICaptureParam* yZoom, ICaptureParam* yOffset)
    : m_x(x), m_y(y), m_xZoom(xZoom), m_yZoom(yZoom), m_xOffset(xOffset), m_yOffset(yOffset),
      m_mouseControl(CLightWidget::GetUserMouseTarget(), *this) {
    ConnectGraphics();
}

} // namespace Quarx::DataModel::GUIWidgets
