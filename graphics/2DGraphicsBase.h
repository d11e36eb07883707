#pragma once

#include "graphics/2DGraphics.h"

namespace Quarx::Core {
// Every drawing surface and widget has one; 2DGraphicsBase.cpp instantiates it.
extern template class TArgEventProvider<const C2DRectangle&>;
} // namespace Quarx::Core

namespace Quarx::Graphics {

/// The size and the events of a drawing object. It starts with the size (0, 0).
class C2DGraphicsBase : public virtual I2DGraphics {
public:
    IInvalidateEvent& GetInvalidateEvent() const override { return m_invalidateEvent; }

    /// Negative sides are stored as 0.
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override { return m_size; }
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_sizeChangedEvent; }

protected:
    /// The whole box: the size at the origin.
    Core::C2DRectangle GetBox() const { return {{}, GetSize()}; }

    /// The bounds of the region, or the whole box without one.
    Core::C2DRectangle GetDrawArea(const ISimple2DRegion* region) const;

    /// Asks for a redraw of the whole box, or of a part.
    void Invalidate();
    void InvalidateArea(const Core::C2DRectangle& area);

    /// Stores a setting and, if it differs from the old one, asks for a redraw of the whole box.
    template <class T>
    void SetAndInvalidate(T& setting, const T& value) {
        if (setting == value)
            return;
        setting = value;
        Invalidate();
    }

private:
    Core::C2DSize m_size;
    mutable Core::CEventProvider m_sizeChangedEvent;
    mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_invalidateEvent;
};

} // namespace Quarx::Graphics
