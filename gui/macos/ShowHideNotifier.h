#pragma once

#include "foundation/core/EventProvider.h"
#include "gui/NativeHandles.h"
#include "platform/ui/runtime/Object.h"

namespace Quarx::GUI {

/// [main] Fires an event when a native window appears or disappears. Its closing ends the watch without one.
class CShowHideNotifier {
public:
    CShowHideNotifier() = default;
    ~CShowHideNotifier() { SetWindow(nullptr); }
    CShowHideNotifier(const CShowHideNotifier&) = delete;
    CShowHideNotifier& operator=(const CShowHideNotifier&) = delete;

    /// The window is not retained; null watches none.
    void SetWindow(NativeWindowHandle window);
    Core::IEventProvider& GetEventProvider() { return m_changedEvent; }
    /// Fires the event if the visibility is no longer that last seen.
    void UpdateVisibility();

private:
    Platform::TRef<Platform::CObject> m_tracker;
    NativeWindowHandle m_window = nullptr;
    Core::CEventProvider m_changedEvent;
    bool m_visible = false;
};

} // namespace Quarx::GUI
