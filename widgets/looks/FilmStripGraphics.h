#pragma once

#include "datamodel/controls/ParamViewer.h"
#include "graphics/drawers/MultiFilmStripDrawer.h"
#include "widgets/looks/WidgetStates.h"

namespace Quarx::DataModel::GUIWidgets {

/// Shows the frame of a film strip that is nearest to a viewer's position. There is a strip for each look.
class CFilmStripGraphics : public Graphics::C2DGraphicsBase {
public:
    static constexpr int kDefaultImagesCount = 2;

    /// The frames of each strip, at least 1. The viewer gets as many steps.
    void SetImagesCount(int count);
    int GetImagesCount() const { return m_drawer.GetFrameCount(); }
    /// Whether the frames are stacked, as at first, or side by side.
    void SetVertical(bool vertical) { m_drawer.SetVertical(vertical); }

    /// The index is a look. The mask may be null.
    void SetImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
    void SetAlphaImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask,
                       uint8_t opacity);
    /// Takes the size of the largest frame.
    void FitSizeToImages();

    void SetSize(const Core::C2DSize& size) override;
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint& point) const override { return m_drawer.HitTest(point); }
    bool IsTransparent() const override { return m_drawer.IsTransparent(); }

protected:
    /// The viewer and the look must outlive the graphics.
    template <class Look>
    CFilmStripGraphics(Controls::IParamViewer& viewer, const Core::TIConstValue<Look>& look, int lookCount)
        : CFilmStripGraphics(viewer, lookCount) {
        const auto showLook = [this, &look] { m_drawer.SetImageIndex(look.GetValue()); };
        m_lookListener = {look.GetValueChangedEvent(), showLook};
        showLook();
    }

private:
    CFilmStripGraphics(Controls::IParamViewer& viewer, int lookCount);

    void Refresh();

    Controls::IParamViewer& m_viewer;
    Graphics::CMultiFilmStripDrawer m_drawer;
    Core::CConnection m_positionListener;
    Core::CConnection m_lookListener;
    Core::CConnection m_redrawRelay;
};

class CParamKnobGraphics : public CFilmStripGraphics {
public:
    CParamKnobGraphics(Controls::IParamViewer& viewer, const CPushableWidgetState& state)
        : CFilmStripGraphics(viewer, state, PushableWidget::kStateCount) {}
};

class CGUIImageParamMeterGraphics : public CFilmStripGraphics {
public:
    CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer, const CInactiveWidgetState& state)
        : CFilmStripGraphics(viewer, state, InactiveWidget::kStateCount) {}
};

} // namespace Quarx::DataModel::GUIWidgets
