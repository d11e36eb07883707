#pragma once

#include "gui/NativeHandles.h"
#include "platform/ui/Messages.h"

namespace Quarx::GUI {

class CWidgetBase;

/// The native methods through which a view and its tracking area reach their widget. A view whose widget is gone
/// takes no input.
struct WidgetViewMethods {
    static constexpr Platform::ObjectMessage kOnFrameChanged{"CWidgetBase_OnFrameChanged"};
    static constexpr char kTrackerVariable[] = "m_GUIWidgetBaseDataMember";

    static void AddTo(NativeClassHandle viewClass);
    /// The owner for the widget's tracking area.
    static Platform::TRef<Platform::CObject> CreateTracker(CWidgetBase& widget);

private:
    using Self = NativeObjectHandle;

    static void OnInput(Self self, NativeSelector selector, NativeObjectHandle argument);
    static void OnTracking(Self self, NativeSelector selector, NativeObjectHandle argument);
    static NativeObjectHandle HitTest(Self self, NativeSelector selector, Platform::UIPoint point);
    static bool AcceptsFirstResponder(Self self, NativeSelector selector);
    template <bool Becomes>
    static bool ChangeFirstResponder(Self self, NativeSelector selector);
    static bool CanBecomeKeyView(Self self, NativeSelector);
    static void Dealloc(Self self, NativeSelector selector);
    static void OnVisibilityChanged(Self self, NativeSelector);
    static void SetEnabled(Self self, NativeSelector selector, bool enabled);
    static void OnFrameChanged(Self self, NativeSelector, NativeObjectHandle);
    static void OnMovedToWindow(Self self, NativeSelector selector);
    static void SetShouldNotMove(Self self, NativeSelector, char shouldNotMove);
    static bool ShouldNotMove(Self self, NativeSelector);
};

} // namespace Quarx::GUI
