#pragma once

#include "gui/NativeHandles.h"
#include "gui/macos/LockedPointerList.h"

#include <unordered_map>

// Finds the widget or window behind a native object. One that the toolkit made carries a pointer to it; one that an
// adapter adopted is in a map. Lookups answer null for null or the wrong kind of object.
namespace Quarx::GUI {

class CWidgetAdapter;
class CWidgetBase;
class CWindowAdapter;
class CWindowBase;
class IWidget;
class IWindow;

inline constexpr char kWidgetBaseVariable[] = "m_GUIWidgetBaseMember";
inline constexpr char kWindowBaseVariable[] = "m_GUIWindowBaseMember";

template <class Adapter>
class TAdapterMap {
public:
    /// An entry that exists already stays.
    void Add(NativeObjectHandle object, Adapter* adapter) {
        const std::lock_guard lock(m_mutex);
        m_adapters.emplace(object, adapter);
    }

    void Remove(NativeObjectHandle object) {
        const std::lock_guard lock(m_mutex);
        m_adapters.erase(object);
    }

    /// [any]
    Adapter* Find(NativeObjectHandle object) const {
        const std::lock_guard lock(m_mutex);
        const auto found = m_adapters.find(object);
        return found == m_adapters.end() ? nullptr : found->second;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<NativeObjectHandle, Adapter*> m_adapters;
};

/// One per loaded image. The lists come last: at unload they detach their adapters, which still needs the maps.
struct ObjectRegistry {
    static ObjectRegistry& Get();

    TAdapterMap<CWidgetAdapter> widgetAdapters;
    TAdapterMap<CWindowAdapter> windowAdapters;
    CLockedPointerList liveWindowAdapters;
    CLockedPointerList liveWidgetAdapters;
};

/// [any]
CWidgetAdapter* FindWidgetAdapter(NativeObjectHandle view);
/// [any]
CWidgetBase* GetWidgetOfView(NativeObjectHandle view);
/// [any]
IWidget* GetWidgetFromNativeView(NativeViewHandle view);
/// Null detaches. Nothing happens to a view that the toolkit did not make.
void AttachWidgetToView(NativeViewHandle view, CWidgetBase* widget);

/// [any]
CWindowBase* GetWindowOfNSWindow(NativeObjectHandle window);
/// [any]
IWindow* GetWindowFromNativeWindow(NativeWindowHandle window);
void AttachWindowToNSWindow(NativeWindowHandle nativeWindow, CWindowBase* window);

} // namespace Quarx::GUI
