#pragma once

#include "datamodel/controls/ParamViewer.h"
#include "graphics/2DGraphicsBase.h"
#include "graphics/images/ImageCatalog.h"
#include "widgets/looks/ImagePlacement.h"
#include "widgets/looks/WidgetStates.h"

namespace Quarx::DataModel::GUIWidgets {

/// A handle whose centre stands at the positions of two viewers, y growing upwards. Only the handle is drawn and hit.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase {
public:
    /// All three must outlive the graphics.
    CImageJoystickGraphics(const CPushableWidgetState& state, const Controls::IParamViewer& x,
                           const Controls::IParamViewer& y);

    /// The index is a look. The mask may be null.
    void SetImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
    void SetAlphaImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask,
                       uint8_t opacity);
    /// That of the normal look, which places the others too.
    Core::C2DSize GetImageSize() const { return m_images.GetImageSize(PushableWidget::kNormal); }

    /// The pixels at each side that the handle's centre keeps clear of.
    void SetHMargin(int margin) { SetMargins({margin, m_margins.height}); }
    int GetHMargin() const { return m_margins.width; }
    void SetVMargin(int margin) { SetMargins({m_margins.width, margin}); }
    int GetVMargin() const { return m_margins.height; }
    Core::IEventProvider& GetMarginsChangedEvent() const { return m_marginsChanged; }
    /// The size inside the margins.
    Core::C2DSize GetTravel() const;

    /// The point of the image that marks the position. A coordinate may be `kImageMiddle`, as at first.
    void SetHandleCenter(const Core::C2DPoint& center);
    Core::C2DPoint GetHandleCenter() const { return ResolveCenter(m_handleCenter, GetImageSize()); }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override { return true; }

private:
    void SetMargins(const Core::C2DSize& margins);
    void PlaceHandle();

    const CPushableWidgetState& m_state;
    const Controls::IParamViewer& m_x;
    const Controls::IParamViewer& m_y;
    Graphics::CDynamicImageCatalog m_images{PushableWidget::kStateCount};
    Core::C2DRectangle m_handle;
    Core::C2DPoint m_handleCenter{kImageMiddle, kImageMiddle};
    Core::C2DSize m_margins;
    mutable Core::CEventProvider m_marginsChanged;
    Core::CConnection m_xListener{m_x.GetPositionChangedEvent(), [this] { PlaceHandle(); }};
    Core::CConnection m_yListener{m_y.GetPositionChangedEvent(), [this] { PlaceHandle(); }};
    Core::CConnection m_sizeListener{GetSizeChangedEvent(), [this] { PlaceHandle(); }};
    Core::CConnection m_lookListener{m_state.GetValueChangedEvent(), [this] { Invalidate(); }};
};

} // namespace Quarx::DataModel::GUIWidgets
