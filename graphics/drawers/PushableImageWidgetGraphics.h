#pragma once

#include "foundation/core/Connection.h"
#include "foundation/core/Value.h"
#include "graphics/drawers/MultiImageDrawer.h"
#include "graphics/drawers/PushableWidget.h"

namespace Quarx::DataModel::GUIWidgets {

/// The look of an image button: it follows the button's state and shows that state's image.
class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase {
public:
    /// The state must outlive the graphics.
    explicit CPushableImageWidgetGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& state);
    CPushableImageWidgetGraphics(const CPushableImageWidgetGraphics&) = delete;
    CPushableImageWidgetGraphics& operator=(const CPushableImageWidgetGraphics&) = delete;

    /// The index is a state value. The mask may be null.
    void SetImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
    void SetAlphaImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask,
                       uint8_t opacity);

    /// Takes the size of the largest image. Until then a draw without a region shows nothing.
    void FitSizeToImages();

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint& point) const override { return m_drawer.HitTest(point); }
    bool IsTransparent() const override { return m_drawer.IsTransparent(); }

private:
    void OnStateChanged();

    const Core::TIConstValue<PushableWidget::EStateValue>& m_state;
    Graphics::CMultiImageDrawer m_drawer;
    Core::CConnection m_stateConnection;
    Core::CConnection m_redrawRelay;
};

} // namespace Quarx::DataModel::GUIWidgets
