#pragma once

#include "graphics/drawers/TextDrawer.h"
#include "widgets/looks/WidgetStates.h"

#include <array>

namespace Quarx::DataModel::GUIWidgets {

/// A text with a colour for each look. It has the size of its drawer.
class CTextControlGraphics : public Graphics::C2DGraphicsBase {
public:
    /// The text and the state must outlive the graphics.
    CTextControlGraphics(const Core::TIConstValue<const char*>& text, const CPushableWidgetState& state);

    /// For the font, the format and the background. A text colour set there lasts until the look changes.
    Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }
    /// The index is a look. All colours are black at first.
    void SetStateTextColor(int index, const Graphics::CRGBColor& color);

    void SetSize(const Core::C2DSize& size) override;
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return m_drawer.IsTransparent(); }

private:
    void ApplyStateColor() { m_drawer.SetTextColor(m_colors[m_state.GetValue()]); }
    void TakeDrawerSize() { C2DGraphicsBase::SetSize(m_drawer.GetSize()); }

    const CPushableWidgetState& m_state;
    Graphics::CTextDrawer m_drawer;
    std::array<Graphics::CRGBColor, PushableWidget::kStateCount> m_colors{};
    Core::CConnection m_redrawRelay;
    Core::CConnection m_sizeListener{m_drawer.GetSizeChangedEvent(), [this] { TakeDrawerSize(); }};
    Core::CConnection m_lookListener{m_state.GetValueChangedEvent(), [this] { ApplyStateColor(); }};
};

} // namespace Quarx::DataModel::GUIWidgets
