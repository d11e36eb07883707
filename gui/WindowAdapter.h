#pragma once

#include "gui/WindowBase.h"
#include "gui/macos/LockedPointerList.h"

namespace Quarx::GUI {

/// Makes a window object of a native window that somebody else made. An adapter is made with `new` and deletes itself
/// when that window closes, or goes at unload.
class CWindowAdapter final : public CWindowBase, private virtual IObjectAdapter {
public:
    /// Stays without a native window when that has a window object already.
    explicit CWindowAdapter(NativeWindowHandle window);
    /// Closes a native window that is still attached.
    ~CWindowAdapter() override;

    void Detach() override;

private:
    void UnlinkFromWindow() override;
    void OnNativeWillClose(const INativeEvent& event) override;
};

/// The native window's object, which is a new adapter if it had none; null for null. The caller does not own it.
IWindow* GetOrCreateWindowAdapter(NativeWindowHandle window);

} // namespace Quarx::GUI
