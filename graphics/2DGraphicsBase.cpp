#include "graphics/2DGraphicsBase.h"

#include "graphics/Simple2DRegion.h"

#include <algorithm>

template class Quarx::Core::TArgEventProvider<const Quarx::Core::C2DRectangle&>;

namespace Quarx::Graphics {

void C2DGraphicsBase::SetSize(const Core::C2DSize& size) {
    if (size == m_size)
        return;
    m_size = {std::max(size.width, 0), std::max(size.height, 0)};
    m_sizeChangedEvent.Notify();
}

Core::C2DRectangle C2DGraphicsBase::GetDrawArea(const ISimple2DRegion* region) const {
    return region ? region->GetBounds() : GetBox();
}

void C2DGraphicsBase::Invalidate() {
    InvalidateArea(GetBox());
}

void C2DGraphicsBase::InvalidateArea(const Core::C2DRectangle& area) {
    m_invalidateEvent.Notify(area);
}

} // namespace Quarx::Graphics
