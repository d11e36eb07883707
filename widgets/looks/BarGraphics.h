#pragma once

#include "datamodel/controls/ParamViewer.h"
#include "graphics/drawers/MultiBitmapLinearDrawer.h"
#include "graphics/drawers/MultiImageDrawer.h"
#include "widgets/looks/ImagePlacement.h"
#include "widgets/looks/WidgetStates.h"

namespace Quarx::DataModel::GUIWidgets {

/// A bar that is lit up to a viewer's position, with a thumb that rides on it. The thumb's centre travels between the
/// bar's margins and is level with the bar's centre.
///
/// To set one up: orient the bar and give it its margins, fill the catalogs of both drawers (before the viewer is
/// reversed, which exchanges the bar's two), fit the drawers to their images, and set the size to `GetTotalSize`.
class CBarGraphics : public Graphics::C2DGraphicsBase {
public:
    CMultiBitmapLinearDrawer& GetBarDrawer() { return m_bar; }
    const CMultiBitmapLinearDrawer& GetBarDrawer() const { return m_bar; }
    Graphics::CMultiImageDrawer& GetThumbDrawer() { return m_thumb; }

    /// A coordinate of `kImageMiddle`, as at first, stands for the middle pixel.
    void SetBarCenter(const Core::C2DPoint& center) { SetAndInvalidate(m_barCenter, center); }
    void SetThumbCenter(const Core::C2DPoint& center) { SetAndInvalidate(m_thumbCenter, center); }

    /// Top-left corners.
    Core::C2DPoint GetBarOrigin() const;
    Core::C2DPoint GetThumbPosition() const;
    /// The box that holds the bar and the thumb at both ends of its way.
    Core::C2DSize GetTotalSize() const;
    /// The bar's length between its margins.
    int GetTravel() const;
    bool HitsThumb(const Core::C2DPoint& point) const;

    /// Makes the bar as long as leaves room for the thumb.
    void SetSize(const Core::C2DSize& size) override;
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

protected:
    using WidgetState = Core::TIConstValue<GUI::IWidgetBase::EWidgetState>;

    /// The viewer and the state must outlive the graphics. States beyond the last image show that one.
    CBarGraphics(const Controls::IParamViewer& viewer, const WidgetState& state, int imageCount);

private:
    Core::C2DPoint GetBarCenter() const;
    Core::C2DPoint GetThumbCenter() const;
    /// The pixels by which a thumb of this size juts out beyond the two ends of the bar.
    int GetOverhang(const Core::C2DSize& thumb) const;

    void UpdateValue();
    void UpdateState();
    void InvalidateThumb() { InvalidateArea({GetThumbPosition(), m_thumb.GetMaxImageSize()}); }
    void InvalidateThumbAndBar();

    const Controls::IParamViewer& m_viewer;
    const WidgetState& m_state;
    Core::C2DPoint m_barCenter{kImageMiddle, kImageMiddle};
    Core::C2DPoint m_thumbCenter{kImageMiddle, kImageMiddle};
    CMultiBitmapLinearDrawer m_bar;
    Graphics::CMultiImageDrawer m_thumb;
    Core::CConnection m_positionListener;
    Core::CConnection m_reverseListener;
    Core::CConnection m_stateListener;
};

/// A bar with so many images in each of its three catalogs.
template <int kImageCount>
class TGUISkinParamLinearMeterGraphics : public CBarGraphics {
public:
    TGUISkinParamLinearMeterGraphics(const Controls::IParamViewer& viewer, const WidgetState& state)
        : CBarGraphics(viewer, state, kImageCount) {}
};

/// Indexed by `InactiveWidget::EStateValue`.
using CGUIImageParamLinearMeterGraphics = TGUISkinParamLinearMeterGraphics<InactiveWidget::kStateCount>;
/// Indexed by `EWidgetState`: a slider has no pushed image.
using CSkinParamLinearSliderGraphics = TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::kMouseOver + 1>;

} // namespace Quarx::DataModel::GUIWidgets
