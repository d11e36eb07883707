#pragma once

#include "foundation/core/CharString.h"
#include "foundation/geometry/Geometry.h"
#include "gui/NativeHandles.h"

namespace Quarx::Platform {
class CApplication;
class CString;
} // namespace Quarx::Platform

// [main] What the toolkit needs to live inside a host's user interface.
namespace Quarx::GUI {

/// A window as hosts and older plug-in editors pass it around. On this platform it is the native window itself.
using CarbonWindowRef = NativeWindowHandle;

/// Makes the window system usable; false when there is no display.
bool ApplicationLoad();
Platform::CApplication* GetSharedApplication();

inline CarbonWindowRef GetCarbonWindowRef(NativeWindowHandle window) {
    return window;
}

/// A hidden, borderless child window of the view's window, for an editor that needs a window of its own. Closing it
/// releases it. Null without a view or a display.
NativeWindowHandle CreateCarbonChildWindow(NativeViewHandle parent, const Core::C2DSize& size);
/// Lays the child window exactly over the view.
void SetCarbonWindowSize(NativeWindowHandle child, NativeViewHandle view);

/// False for null, which leaves `out` alone, and for a string that has no UTF-8 form, which empties it.
bool CFStringToCharString(const Platform::CString* string, Core::CCharString& out);

/// The process's "Flavor" number, or -1 when it has none.
int GetProcessFlavor();
/// 1 for the flavor 2, 2 for the flavor 3, else 0.
int GetProcessFlavorKind();
/// The release of the window system, from 0 to 8.
int GetAppKitVersionIndex();
int GetAppKitVersionIndex(double versionNumber);

} // namespace Quarx::GUI
