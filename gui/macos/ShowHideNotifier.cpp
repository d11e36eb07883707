#include "gui/macos/ShowHideNotifier.h"

#include "gui/macos/NativeDispatchers.h"
#include "gui/macos/ObjCRuntime.h"
#include "platform/ui/Window.h"
#include "platform/ui/runtime/NotificationCenter.h"

namespace Quarx::GUI {
namespace {

using Platform::CObject;

constexpr char kNotifierVariable[] = "m_CShowHideNotifier_notifier";
constexpr Platform::ObjectMessage kOnUpdate{"CShowHideNotifier_OnUpdateNotification:"};
constexpr Platform::ObjectMessage kOnWillClose{"CShowHideNotifier_OnWindowWillClose:"};

void SetUpTrackerClass(NativeClassHandle trackerClass) {
    ObjCRuntime::AddObjCMethodWithObject(trackerClass, kOnUpdate, [](CObject* self, NativeSelector, CObject*) {
        if (auto* notifier = ObjCRuntime::GetVariable<CShowHideNotifier>(self, kNotifierVariable))
            notifier->UpdateVisibility();
    });
    ObjCRuntime::AddObjCMethodWithObject(trackerClass, kOnWillClose, [](CObject* self, NativeSelector, CObject*) {
        if (auto* notifier = ObjCRuntime::GetVariable<CShowHideNotifier>(self, kNotifierVariable))
            notifier->SetWindow(nullptr);
    });
}

} // namespace

void CShowHideNotifier::SetWindow(NativeWindowHandle window) {
    // The tracker's registrations end with it.
    if (m_tracker)
        std::exchange(m_tracker, nullptr)->SetVariable(kNotifierVariable, nullptr);
    m_window = window;
    m_visible = NativeWindow::IsVisible(window);
    if (window)
        m_tracker = ObjCRuntime::CreateHelperObject("CShowHideNotifier_ObjCShowHideTrackerClass", kNotifierVariable,
                                                    this, SetUpTrackerClass);
    if (!m_tracker)
        return;
    auto& center = Platform::CNotificationCenter::GetDefault();
    center.AddObserver(*m_tracker, kOnUpdate, Platform::kWindowDidUpdateNotification, *window);
    center.AddObserver(*m_tracker, kOnWillClose, Platform::kWindowWillCloseNotification, *window);
}

void CShowHideNotifier::UpdateVisibility() {
    const bool visible = NativeWindow::IsVisible(m_window);
    if (std::exchange(m_visible, visible) != visible)
        m_changedEvent.Notify();
}

} // namespace Quarx::GUI
