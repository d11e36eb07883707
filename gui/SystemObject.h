#pragma once

#include "foundation/core/EventProvider.h"
#include "foundation/geometry/Geometry.h"

namespace Quarx::System {
class IThreadInvoker;
class ITimerProvider;
} // namespace Quarx::System

namespace Quarx::GUI {

class ILightWidget;
class IWidget;
class IWindow;

/// [main] What native widgets and windows share: a native object that comes and goes during their life.
class ISystemObject {
public:
    virtual ~ISystemObject() = default;

    /// Removes the view or closes the window. This object stays, and may create another.
    virtual void Destroy() = 0;
    virtual Core::IEventProvider& GetNativeDestroyedEvent() const = 0;
    virtual bool HasNativeObject() const = 0;

    /// The native object's drawing area.
    virtual Core::C2DSize GetClientSize() const = 0;
    virtual Core::C2DRectangle GetClientRect() const = 0;

    /// Timers that run on the native object's run loop.
    virtual System::ITimerProvider& GetTimerProvider() = 0;
    /// [any] Runs commands on the native object's thread.
    virtual System::IThreadInvoker& GetThreadInvoker() = 0;
};

/// Creates an object's native part inside a parent. Each operation answers whether it did.
class IChildCreate {
public:
    virtual ~IChildCreate() = default;

    /// Inside the widget that hosts the light widget, at the light widget's place.
    virtual bool CreateForLightWidget(ILightWidget& parent) = 0;
    virtual bool CreateForWidget(IWidget& parent) = 0;
    virtual bool CreateForWindow(IWindow& parent) = 0;
};

} // namespace Quarx::GUI
