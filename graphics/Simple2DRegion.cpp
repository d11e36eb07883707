#include "graphics/Simple2DRegion.h"

#include "graphics/NativeGeometry.h"

namespace Quarx::Graphics {

CSimple2DRegion::CSimple2DRegion(const Core::C2DRectangle& rectangle)
    : m_shape(Platform::CNativeShape::Create(ToNative(rectangle))) {
}

CSimple2DRegion::CSimple2DRegion(Platform::CNativeShape* shape, bool owned)
    : m_shape(owned ? shape : Platform::Retained(shape)) {
}

Core::C2DRectangle CSimple2DRegion::GetBounds() const {
    return m_shape ? FromNative(m_shape->GetBounds()) : Core::C2DRectangle();
}

bool CSimple2DRegion::IsEmpty() const {
    return !m_shape || m_shape->IsEmpty();
}

ISimple2DRegion* CSimple2DRegion::Clone() const {
    return m_shape ? new CSimple2DRegion(m_shape->CreateCopy(), true) : new CSimple2DRegion(Core::C2DRectangle());
}

void CSimple2DRegion::Intersect(const Core::C2DRectangle& rectangle) {
    if (m_shape)
        m_shape->Intersect(ToNative(rectangle));
}

void CSimple2DRegion::Offset(const Core::C2DVector& vector) {
    if (m_shape)
        m_shape->Offset(vector.dx, vector.dy);
}

Core::C2DRectangle CSimple2DRegion::GetIntersectionBounds(const Core::C2DRectangle& rectangle) const {
    const std::unique_ptr<ISimple2DRegion> part(Clone());
    part->Intersect(rectangle);
    return part->GetBounds();
}

int CSimple2DRegion::GetRectangleCount() const {
    return m_shape ? m_shape->GetRectangleCount() : 0;
}

Core::C2DRectangle CSimple2DRegion::GetRectangle(int index) const {
    return FromNative(m_shape->GetRectangle(index));
}

void CSimple2DRegion::AddRectangle(const Core::C2DRectangle& rectangle) {
    if (m_shape)
        m_shape->Unite(ToNative(rectangle));
}

} // namespace Quarx::Graphics
