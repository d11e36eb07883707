#pragma once

#include "host-app/ProcessLink.h"
#include "host-app/ViewWindow.h"

namespace Quarx::HostApp {

/// [main] What a window that shows an instance's view asks of the instance. The editor module reaches the instance
/// through it alone, so that it links none of the host library's code.
class IViewHost {
public:
    /// Empty when the instance has no view.
    virtual Rect GetViewRect() const = 0;

    /// Gives the view the window, activates it and draws it. The window must stay until it is detached.
    virtual void AttachView(IViewWindow& window) = 0;
    virtual void DetachView() = 0;

    /// Hears every touch, value, release and size request of the instance. Not while it renders.
    virtual void SetRequestListener(CProcessLink::RequestListener listener) = 0;

protected:
    ~IViewHost() = default;
};

} // namespace Quarx::HostApp
