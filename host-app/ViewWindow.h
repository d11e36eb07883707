#pragma once

#include "host-app/HostError.h"

#include <span>

namespace Quarx::Platform::Port {
class CGrafPort;
}

namespace Quarx::HostApp {

/// [main] The window that the host gives an instance for its view, as the instance reaches it. The window and its port
/// are in the view folder, which alone of the host's code needs the drawing libraries.
class IViewWindow {
public:
    /// What the view draws into.
    virtual Platform::Port::CGrafPort& GetPort() = 0;
    /// The port's rectangle in the window.
    virtual Rect GetPortBounds() const = 0;
    /// Marks the whole port to be drawn.
    virtual void InvalidatePort() = 0;
    /// The rectangle around all that was invalidated since the last call.
    virtual Rect TakeInvalidRect() = 0;
    /// The button stays down for one turn of a tracking loop at each point, given in window coordinates.
    virtual void ScriptDrag(std::span<const Point> points) = 0;

protected:
    ~IViewWindow() = default;
};

} // namespace Quarx::HostApp
