#include "graphics/drawers/PushableImageWidgetGraphics.h"

namespace Quarx::DataModel::GUIWidgets {

CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_state(state), m_stateConnection(state.GetValueChangedEvent(), [this] { OnStateChanged(); }),
      m_redrawRelay(m_drawer.GetInvalidateEvent(), [this](const Core::C2DRectangle& area) { InvalidateArea(area); }) {
    m_drawer.GetCatalog().SetImageCount(PushableWidget::kStateCount);
    OnStateChanged();
}

void CPushableImageWidgetGraphics::SetImage(int index, const Graphics::ISharedImage& image,
                                            const Graphics::ISharedBitmap* mask) {
    m_drawer.GetCatalog().SetImage(index, image, mask);
}

void CPushableImageWidgetGraphics::SetAlphaImage(int index, const Graphics::ISharedImage& image,
                                                 const Graphics::ISharedBitmap* mask, uint8_t opacity) {
    m_drawer.GetCatalog().SetAlphaImage(index, image, mask, opacity);
}

void CPushableImageWidgetGraphics::FitSizeToImages() {
    m_drawer.FitSizeToImages();
    SetSize(m_drawer.GetSize());
}

void CPushableImageWidgetGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
    m_drawer.Draw(surface, region);
}

void CPushableImageWidgetGraphics::OnStateChanged() {
    m_drawer.SetImageIndex(m_state.GetValue());
}

} // namespace Quarx::DataModel::GUIWidgets
