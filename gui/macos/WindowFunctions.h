#pragma once

#include "foundation/core/CharString.h"
#include "gui/macos/Coordinates.h"
#include "platform/ui/Window.h"

/// [main] Operations on a plain native window, in the toolkit's coordinates, whether or not a toolkit window stands
/// behind it. With null they do nothing or answer zero.
namespace Quarx::GUI::OSXGUIUtils {

/// Windows of other components may answer this too.
inline constexpr Platform::TMessage<NativeObjectHandle> kGetOwningWindow{"CWindowBase_GetOwningWindow"};

inline NativeWindowHandle AsNSWindow(NativeObjectHandle object) {
    return Platform::As<Platform::CWindow>(object);
}

Core::C2DSize GetWindowSize(NativeWindowHandle window);
/// Keeps the top-left corner.
void SetWindowSize(NativeWindowHandle window, const Core::C2DSize& size);
Core::C2DSize GetWindowContentSize(NativeWindowHandle window);
/// On the screen.
Core::C2DRectangle GetWindowContentRect(NativeWindowHandle window);

Core::C2DPoint GetWindowTopLeft(NativeWindowHandle window);
void SetWindowTopLeft(NativeWindowHandle window, const Core::C2DPoint& position);
void OffsetWindow(NativeWindowHandle window, const Core::C2DVector& distance);
/// Between the native origins, which are the bottom-left corners.
Core::C2DVector GetWindowOffsetFromOwner(NativeWindowHandle window);

void ShowNSWindow(NativeWindowHandle window, bool visible);
bool IsWindowVisible(NativeWindowHandle window);
void CloseNSWindow(NativeWindowHandle window);
/// Both also make it the key window.
void BringWindowToFront(NativeWindowHandle window);
void RaiseWindowLevel(NativeWindowHandle window);
void MakeKeyWindow(NativeWindowHandle window);
NativeWindowHandle GetKeyWindow();

void SetWindowAlpha(NativeWindowHandle window, float alpha);
bool IsWindowOpaque(NativeWindowHandle window);
/// UTF-8.
void SetWindowTitle(NativeWindowHandle window, const char* title);
void GetWindowTitle(NativeWindowHandle window, Core::CCharString& title);

/// The owner that the window names, else its parent window.
NativeWindowHandle GetOwningWindow(NativeWindowHandle window);
/// Moves the window among the parent's children; a null parent only takes it from its present one.
void SetChildWindow(NativeWindowHandle window, NativeWindowHandle parent);
void RaiseToLevelOf(NativeWindowHandle window, NativeWindowHandle other);

} // namespace Quarx::GUI::OSXGUIUtils
