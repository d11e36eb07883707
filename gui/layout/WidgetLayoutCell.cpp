/*
 * Couples a layout cell to a widget: the cell takes its size from the widget unless one was set,
 * then moves, sizes and shows the widget and places its own children inside it. CWidgetLayoutCell
 * adds what a native widget needs, the frame and the shift to its parent's coordinates. Relayout
 * settles the size, and SetPosition then passes it to the widget.
 */
#include "gui/layout/WidgetLayoutCell.h"

#include "gui/light/LightWidgetInterface.h"

#include <algorithm>

namespace Quarx::GUI {

using Core::C2DPoint;
using Core::C2DSize;
using Core::C2DVector;

CBoundLayoutCell::CBoundLayoutCell(IObject& widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type)
    : CGroupLayoutCell(widget.GetSize(), hMargin, vMargin, spacing, type), m_widget(widget),
      m_widgetVisible(widget.IsVisible()) {
    SetAutoSize(false, false);
}

void CBoundLayoutCell::Relayout() {
    // Asked once: SetExplicitSize raises the flag, so later layouts do not undo a size set by a
    // caller.
    if (!m_explicitSizeTaken)
        SetExplicitSize(m_widget.GetSize());
    CGroupLayoutCell::Relayout();
}

void CBoundLayoutCell::SetPosition(const C2DPoint& origin, const C2DPoint& position) {
    StorePosition(position);
    m_widget.Show(m_widgetVisible && IsVisible());
    m_widget.SetPosition(origin + GetShiftToParent() + GetOffset());
    // Negative extents reach the widget as 0.
    m_widget.SetSize({std::max(GetSize().width, 0), std::max(GetSize().height, 0)});

    // The widget has taken the offset already: its children start at its corner.
    CGroupLayoutCell::SetPosition(C2DPoint() + -GetOffset(), GetPosition());
    // The placement above worked from the widget's corner as origin, so the cell's real origin is
    // stored after it.
    StoreOrigin(origin);
}

void CBoundLayoutCell::SetExplicitSize(const C2DSize& size) {
    // First, or the layout that the change causes would take the widget's size instead.
    m_explicitSizeTaken = true;
    CGroupLayoutCell::SetExplicitSize(size);
}

void CBoundLayoutCell::SetWidgetVisible(bool visible) {
    m_widgetVisible = visible;
    m_widget.Show(visible && IsVisible());
}

CWidgetLayoutCell::CWidgetLayoutCell(IWidget& widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type)
    : CBoundLayoutCell(widget, hMargin, vMargin, spacing, type), m_nativeWidget(widget) {
}

void CWidgetLayoutCell::Relayout() {
    CBoundLayoutCell::Relayout();

    const Core::C2DRectangle client = m_nativeWidget.GetClientRect();
    const C2DSize frame = m_nativeWidget.GetSize();
    C2DSize size = GetSize();
    // A size of 50 with a frame of 104, a client width of 100 and a client origin of 2 gives 50 +
    // 104 - 100 - 2 = 52. The factor -1LL widens before negating, so no int overflows.
    if (IsAutomatic(EAxis::kHorizontal))
        size.width = Layout::Private::Sum(size.width, frame.width, -1LL * client.size.width, -1LL * client.origin.x);
    if (IsAutomatic(EAxis::kVertical))
        size.height =
            Layout::Private::Sum(size.height, frame.height, -1LL * client.size.height, -1LL * client.origin.y);
    SetSize(size);
}

C2DVector CWidgetLayoutCell::GetShiftToParent() const {
    C2DPoint shift;
    if (m_adapter && m_nativeWidget.GetNativeView())
        shift = m_adapter->GetPositionInHost();
    if (const IWidget* parent = m_nativeWidget.GetParentWidget())
        shift += -C2DVector(parent->GetClientRect().origin);
    return C2DVector(shift);
}

CLightWidgetLayoutCell::CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing,
                                               Layout::ELayoutType type)
    : CBoundLayoutCell(widget, hMargin, vMargin, spacing, type) {
}

} // namespace Quarx::GUI
