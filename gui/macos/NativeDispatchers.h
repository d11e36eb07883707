#pragma once

#include "foundation/core/CharString.h"
#include "foundation/geometry/Geometry.h"
#include "gui/NativeHandles.h"

// [main] For code that holds only a native handle: each function asks the widget or window behind the handle if there
// is one, so that its events fire, and else acts on the plain view or window. With null they do nothing or answer zero.

namespace Quarx::GUI::NativeView {

void OffsetView(NativeViewHandle view, const Core::C2DVector& distance);
void ShowView(NativeViewHandle view, bool visible);
void EnableView(NativeViewHandle view, bool enabled);
void SetSize(NativeViewHandle view, const Core::C2DSize& size);
void Remove(NativeViewHandle view);
void BringToFront(NativeViewHandle view);
void PlaceAbove(NativeViewHandle view, NativeViewHandle sibling);
void SetFocus(NativeViewHandle view);
void ScreenToView(NativeViewHandle view, Core::C2DPoint& point);
void ViewToScreen(NativeViewHandle view, Core::C2DPoint& point);
void SetParent(NativeViewHandle view, NativeViewHandle parent);

bool IsShown(NativeViewHandle view);
bool IsOpaque(NativeViewHandle view);
Core::C2DPoint GetParentViewPosition(NativeViewHandle view);
/// In the superview.
Core::C2DPoint GetPosition(NativeViewHandle view);
Core::C2DPoint GetScreenPosition(NativeViewHandle view);
Core::C2DSize GetSize(NativeViewHandle view);
Core::C2DSize GetClientSize(NativeViewHandle view);
Core::C2DRectangle GetClientRect(NativeViewHandle view);
NativeViewHandle GetParent(NativeViewHandle view);
NativeWindowHandle GetWindow(NativeViewHandle view);
bool HasFocus(NativeViewHandle view);
bool HitTest(NativeViewHandle view, const Core::C2DPoint& point);

} // namespace Quarx::GUI::NativeView

namespace Quarx::GUI::NativeWindow {

void SetTopLeft(NativeWindowHandle window, const Core::C2DPoint& position);
void Offset(NativeWindowHandle window, const Core::C2DVector& distance);
void Show(NativeWindowHandle window, bool visible);
void Close(NativeWindowHandle window);
/// A toolkit window takes the parent as its owner, a plain one becomes its child window.
void SetParent(NativeWindowHandle window, NativeWindowHandle parent);

bool IsVisible(NativeWindowHandle window);
bool IsOpaque(NativeWindowHandle window);
Core::C2DSize GetSize(NativeWindowHandle window);
Core::C2DPoint GetPosition(NativeWindowHandle window);
NativeWindowHandle GetOwningWindow(NativeWindowHandle window);
NativeWindowHandle GetKeyWindow();
void GetTitle(NativeWindowHandle window, Core::CCharString& title);

} // namespace Quarx::GUI::NativeWindow

namespace Quarx::GUI {

void SetNativeWindowAlpha(NativeWindowHandle window, float alpha);

} // namespace Quarx::GUI
