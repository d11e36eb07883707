#include "gui/WidgetAdapter.h"

#include "gui/ObjectRegistry.h"
#include "gui/macos/ObjCRuntime.h"
#include "platform/ui/View.h"

namespace Quarx::GUI {

CWidgetAdapter::CWidgetAdapter(NativeViewHandle view) {
    if (view && !GetWidgetOfView(view)) {
        m_view = view;
        m_visible = !view->IsHidden();
        SetCanBecomeKeyView(CanBecomeKeyView());
        ObjCRuntime::SetClass(view, GetOrCreateViewClass(view->GetClass(), "GUIWidgetAdapter"));
        BindToCurrentThread();
        AttachNativeObservers();
        ObjectRegistry::Get().widgetAdapters.Add(view, this);
    }
    RememberFrame();
    ObjectRegistry::Get().liveWidgetAdapters.Add(this);
}

CWidgetAdapter::~CWidgetAdapter() {
    ObjectRegistry::Get().liveWidgetAdapters.Remove(this);
    UnlinkFromView();
}

void CWidgetAdapter::Detach() {
    DetachNativeObservers();
    UnlinkFromView();
    ForgetView();
}

void CWidgetAdapter::UnlinkFromView() {
    ObjCRuntime::RestoreClass(m_view, GetNativeBaseClass());
    ObjectRegistry::Get().widgetAdapters.Remove(m_view);
}

void CWidgetAdapter::OnNativeViewDealloc(const INativeEvent& event) {
    CWidgetBase::OnNativeViewDealloc(event);
    delete this;
}

IWidget* GetOrCreateWidgetForView(NativeViewHandle view) {
    IWidget* widget = GetWidgetFromNativeView(view);
    return widget || !view ? widget : new CWidgetAdapter(view);
}

} // namespace Quarx::GUI
