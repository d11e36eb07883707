/*
 * Maps a viewer's position to a frame number and leaves drawing, hit testing and sizing to a film
 * strip drawer. The drawer fills the whole graphics, so the areas it invalidates are passed on
 * unchanged.
 */
#include "widgets/looks/FilmStripGraphics.h"

namespace Quarx::DataModel::GUIWidgets {

CFilmStripGraphics::CFilmStripGraphics(Controls::IParamViewer& viewer, int lookCount)
    : m_viewer(viewer), m_positionListener(viewer.GetPositionChangedEvent(), [this] { Refresh(); }),
      m_redrawRelay(m_drawer.GetInvalidateEvent(), [this](const Core::C2DRectangle& area) { InvalidateArea(area); }) {
    m_drawer.GetCatalog().SetImageCount(lookCount);
    m_drawer.SetFrameCount(kDefaultImagesCount);
    Refresh();
}

void CFilmStripGraphics::SetImagesCount(int count) {
    m_drawer.SetFrameCount(count);
    // The drawer has its new count by now, so if this call moves the position, the listener
    // already picks from the new frames. The refresh is still needed, as an unchanged position can
    // mean another frame: 1 is frame 1 of 2, but frame 63 of 64.
    m_viewer.SetStepsCount(GetImagesCount());
    Refresh();
}

void CFilmStripGraphics::SetImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask) {
    m_drawer.GetCatalog().SetImage(index, image, mask);
}

void CFilmStripGraphics::SetAlphaImage(int index, const Graphics::ISharedImage& image,
                                       const Graphics::ISharedBitmap* mask, uint8_t opacity) {
    m_drawer.GetCatalog().SetAlphaImage(index, image, mask, opacity);
}

void CFilmStripGraphics::FitSizeToImages() {
    m_drawer.FitSizeToFrame();
    SetSize(m_drawer.GetSize());
}

void CFilmStripGraphics::SetSize(const Core::C2DSize& size) {
    m_drawer.SetSize(size);
    C2DGraphicsBase::SetSize(size);
}

void CFilmStripGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
    m_drawer.Draw(surface, region);
}

void CFilmStripGraphics::Refresh() {
    // Adding a half before the cast rounds to the nearest frame. With 5 frames, 0.6 gives 2.4 +
    // 0.5, so frame 2, and 1 gives 4.5, so frame 4, the last.
    m_drawer.SetFrame(static_cast<int>((GetImagesCount() - 1) * m_viewer.GetPosition() + 0.5));
}

} // namespace Quarx::DataModel::GUIWidgets
