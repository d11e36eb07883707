/*
 * Keeps a text drawer's colour in step with the widget's look and relays its redraws and size
 * changes to the graphics.
 */
#include "widgets/looks/TextControlGraphics.h"

namespace Quarx::DataModel::GUIWidgets {

CTextControlGraphics::CTextControlGraphics(const Core::TIConstValue<const char*>& text,
                                           const CPushableWidgetState& state)
    : m_state(state), m_drawer(text),
      m_redrawRelay(m_drawer.GetInvalidateEvent(), [this](const Core::C2DRectangle& area) { InvalidateArea(area); }) {
    // The listeners report only later changes, so the first size and colour are fetched here.
    TakeDrawerSize();
    ApplyStateColor();
}

void CTextControlGraphics::SetStateTextColor(int index, const Graphics::CRGBColor& color) {
    // An index out of range is ignored.
    if (index >= 0 && index < PushableWidget::kStateCount && std::exchange(m_colors[index], color) != color)
        ApplyStateColor();
}

void CTextControlGraphics::SetSize(const Core::C2DSize& size) {
    m_drawer.SetSize(size);
    // The size is read back because the drawer may settle on another one.
    TakeDrawerSize();
}

void CTextControlGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
    m_drawer.Draw(surface, region);
}

} // namespace Quarx::DataModel::GUIWidgets
