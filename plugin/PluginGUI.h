#pragma once

#include "foundation/core/EventProvider.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/serialization/Serializable.h"
#include "gui/NativeHandles.h"

namespace Quarx::Audio::Plugin {

class IPluginGUIConnections;

/// A plug-in's editor, as the core and the host adapter drive it on the host's main thread.
/// What it serializes is its share of the plug-in's state, which it writes and reads [any].
class IPluginGUI : public virtual Serialization::ISerialize, public virtual Serialization::IDeSerialize {
public:
    /// [main] Copies the pointers, which stay the caller's and valid until the next call. Null disconnects.
    virtual void SetConnections(const IPluginGUIConnections* connections) = 0;

    /// [main] Builds the editor inside the view, or moves it there when it is open already. The view stays the
    /// caller's. False for a null parent.
    virtual bool Open(GUI::NativeViewHandle parent) = 0;

    /// [main] Needs no `Open` before it.
    virtual void Close() = 0;

    /// [main]
    virtual void SetVisible(bool visible) = 0;
    /// [main] In the parent view's coordinates.
    virtual void SetBounds(const Core::C2DRectangle& bounds) = 0;
    /// [main]
    virtual void Redraw() = 0;

    /// [main] In pixels.
    virtual Core::C2DSize GetSize() const = 0;

    /// [main] Never null; the editor's, valid until its next change.
    virtual const char* GetText() const = 0;

    /// [main] Borrowed; null while closed.
    virtual GUI::NativeViewHandle GetNativeView() const = 0;

    /// [main] The editor's; fires on the main thread.
    virtual Core::IEventProvider& GetSizeChangedEvent() const = 0;

    /// [main] The editor's; fires on the main thread when something that the plug-in's state holds was changed in
    /// the editor.
    virtual Core::IEventProvider& GetStateChangedEvent() const = 0;

    /// [main] From 0 to 1.
    virtual double GetOpacity() const = 0;
    /// [main] The editor's; fires on the main thread.
    virtual Core::IEventProvider& GetOpacityChangedEvent() const = 0;

    /// [main] While its model is suspended, the editor stops following the plug-in.
    virtual void SuspendModel() = 0;
    /// [main] Follows the plug-in again.
    virtual void ResumeModel() = 0;
};

} // namespace Quarx::Audio::Plugin
