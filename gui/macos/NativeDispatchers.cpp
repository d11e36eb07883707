#include "gui/macos/NativeDispatchers.h"

#include "gui/ObjectRegistry.h"
#include "gui/WidgetInterfaces.h"
#include "gui/WindowInterfaces.h"
#include "gui/macos/ViewFunctions.h"
#include "gui/macos/WindowFunctions.h"

namespace Quarx::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
namespace Plain = OSXGUIUtils;

IWidget* ObjectOf(NativeViewHandle view) {
    return GetWidgetFromNativeView(view);
}

IWindow* ObjectOf(NativeWindowHandle window) {
    return GetWindowFromNativeWindow(window);
}

auto Dispatch(auto* handle, auto operation, auto fallback, const auto&... arguments) {
    auto* object = ObjectOf(handle);
    return object ? (object->*operation)(arguments...) : fallback(handle, arguments...);
}

} // namespace

namespace NativeView {

void OffsetView(NativeViewHandle view, const Core::C2DVector& distance) {
    Dispatch(view, &IWidget::Move, Plain::OffsetView, distance);
}

void ShowView(NativeViewHandle view, bool visible) {
    Dispatch(view, &IWidget::Show, Plain::SetViewVisible, visible);
}

void EnableView(NativeViewHandle view, bool enabled) {
    Dispatch(view, &IWidget::Enable, Plain::SetViewEnabled, enabled);
}

void SetSize(NativeViewHandle view, const C2DSize& size) {
    Dispatch(view, &IWidget::SetSize, Plain::SetViewSize, size);
}

void Remove(NativeViewHandle view) {
    Dispatch(view, &IWidget::Destroy, Plain::RemoveViewFromSuperview);
}

void BringToFront(NativeViewHandle view) {
    Dispatch(view, &IWidget::UpdateZOrder, Plain::BringViewToFront);
}

void PlaceAbove(NativeViewHandle view, NativeViewHandle sibling) {
    Plain::PlaceViewAbove(view, sibling);
}

void SetFocus(NativeViewHandle view) {
    IWidget* widget = ObjectOf(view);
    widget ? widget->SetFocus(true) : Plain::FocusView(view);
}

void ScreenToView(NativeViewHandle view, C2DPoint& point) {
    Plain::ConvertScreenToViewPosition(view, point);
}

void ViewToScreen(NativeViewHandle view, C2DPoint& point) {
    Plain::ConvertViewToScreenPosition(view, point);
}

void SetParent(NativeViewHandle view, NativeViewHandle parent) {
    IWidget* widget = ObjectOf(view);
    IWidget* parentWidget = ObjectOf(parent);
    widget&& parentWidget ? widget->SetParentWidget(*parentWidget) : Plain::AddChildView(view, parent);
}

bool IsShown(NativeViewHandle view) {
    return Dispatch(view, &IWidget::IsShown, Plain::IsViewShown);
}

bool IsOpaque(NativeViewHandle view) {
    const IWidget* widget = ObjectOf(view);
    return widget ? !widget->IsTransparent() : Plain::IsViewOpaque(view);
}

C2DPoint GetParentViewPosition(NativeViewHandle view) {
    return Dispatch(view, &IWidget::GetParentViewPosition, Plain::GetViewPosition);
}

C2DPoint GetPosition(NativeViewHandle view) {
    return Dispatch(view, &IWidget::GetPosition, Plain::GetViewPosition);
}

C2DPoint GetScreenPosition(NativeViewHandle view) {
    return Dispatch(view, &IWidget::GetScreenPosition, Plain::GetViewScreenOrigin);
}

C2DSize GetSize(NativeViewHandle view) {
    return Dispatch(view, &IWidget::GetSize, Plain::GetViewSize);
}

C2DSize GetClientSize(NativeViewHandle view) {
    return Dispatch(view, &IWidget::GetClientSize, Plain::GetViewSize);
}

Core::C2DRectangle GetClientRect(NativeViewHandle view) {
    return Dispatch(view, &IWidget::GetClientRect, Plain::GetViewRect);
}

NativeViewHandle GetParent(NativeViewHandle view) {
    return Plain::GetParentView(view);
}

NativeWindowHandle GetWindow(NativeViewHandle view) {
    return Dispatch(view, &IWidget::GetParentNativeWindow, Plain::GetViewWindow);
}

bool HasFocus(NativeViewHandle view) {
    return Dispatch(view, &IWidget::HasFocus, Plain::ViewHasFocus);
}

bool HitTest(NativeViewHandle view, const C2DPoint& point) {
    return Dispatch(view, &IWidget::HitTest, Plain::ViewHitTest, point);
}

} // namespace NativeView

namespace NativeWindow {

void SetTopLeft(NativeWindowHandle window, const C2DPoint& position) {
    Dispatch(window, &IWindow::SetPosition, Plain::SetWindowTopLeft, position);
}

void Offset(NativeWindowHandle window, const Core::C2DVector& distance) {
    Dispatch(window, &IWindow::Move, Plain::OffsetWindow, distance);
}

void Show(NativeWindowHandle window, bool visible) {
    Dispatch(window, &IWindow::Show, Plain::ShowNSWindow, visible);
}

void Close(NativeWindowHandle window) {
    Plain::CloseNSWindow(window);
}

void SetParent(NativeWindowHandle window, NativeWindowHandle parent) {
    Dispatch(window, &IWindow::SetOwnerWindow, Plain::SetChildWindow, parent);
}

bool IsVisible(NativeWindowHandle window) {
    return Dispatch(window, &IWindow::IsShown, Plain::IsWindowVisible);
}

bool IsOpaque(NativeWindowHandle window) {
    const IWindow* object = ObjectOf(window);
    return object ? !object->IsTransparent() : Plain::IsWindowOpaque(window);
}

C2DSize GetSize(NativeWindowHandle window) {
    return Plain::GetWindowSize(window);
}

C2DPoint GetPosition(NativeWindowHandle window) {
    return Plain::GetWindowTopLeft(window);
}

NativeWindowHandle GetOwningWindow(NativeWindowHandle window) {
    return Dispatch(window, &IWindow::GetParentNativeWindow, Plain::GetOwningWindow);
}

NativeWindowHandle GetKeyWindow() {
    return Plain::GetKeyWindow();
}

void GetTitle(NativeWindowHandle window, Core::CCharString& title) {
    if (const IWindow* object = ObjectOf(window))
        title = object->GetTitle();
    else
        Plain::GetWindowTitle(window, title);
}

} // namespace NativeWindow

void SetNativeWindowAlpha(NativeWindowHandle window, float alpha) {
    Dispatch(window, &IWindow::SetOpacity, Plain::SetWindowAlpha, alpha);
}

} // namespace Quarx::GUI
