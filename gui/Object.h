#pragma once

#include "foundation/core/Enable.h"
#include "foundation/core/EventProvider.h"
#include "foundation/geometry/Geometry.h"
#include "graphics/2DSize.h"
#include "gui/NativeHandles.h"

namespace Quarx::GUI {

class IEvent;

/// [main] Anything on the screen: a window, a native widget or a light widget.
/// Coordinates are pixels with y growing downwards; a position is relative to the parent.
class IObject : public virtual Core::IEnable, public virtual Graphics::I2DSize {
public:
    /// The native window that holds the object, or null.
    virtual NativeWindowHandle GetParentNativeWindow() const = 0;

    virtual void Show(bool visible) = 0;
    /// The object's own flag, whatever holds it.
    virtual bool IsVisible() const = 0;
    /// Whether the object is on the screen.
    virtual bool IsShown() const = 0;
    virtual Core::IEventProvider& GetVisibleChangedEvent() const = 0;

    virtual void SetPosition(const Core::C2DPoint& position) = 0;
    virtual void Move(const Core::C2DVector& distance) = 0;
    virtual Core::C2DPoint GetPosition() const = 0;
    /// Puts the object in front of its siblings.
    virtual void UpdateZOrder() = 0;

    /// Whether what lies behind shows through, by the drawing or by the opacity.
    virtual bool IsTransparent() const = 0;

    /// Takes or gives up the keyboard focus.
    virtual void SetFocus(bool focused) = 0;
    virtual bool HasFocus() const = 0;
    virtual Core::IEventProvider& GetFocusChangedEvent() const = 0;

    /// From 0 (invisible) to 1.
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    virtual Core::IEventProvider& GetOpacityChangedEvent() const = 0;

    /// Relays every input event after the object has handled it.
    virtual Core::TIArgEventProvider<const IEvent&>& GetInputEvent() const = 0;
};

} // namespace Quarx::GUI
