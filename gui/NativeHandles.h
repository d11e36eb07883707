#pragma once

namespace Quarx::Platform {
class CClass;
class CEvent;
class CMenu;
class CObject;
class CView;
class CWindow;
} // namespace Quarx::Platform

namespace Quarx::GUI {

/// The objects of the platform layer as the toolkit's interfaces hand them around. A handle owns nothing.
using NativeClassHandle = Platform::CClass*;
using NativeEventHandle = Platform::CEvent*;
using NativeMenuHandle = Platform::CMenu*;
using NativeObjectHandle = Platform::CObject*;
using NativeViewHandle = Platform::CView*;
using NativeWindowHandle = Platform::CWindow*;

/// The name of a native method.
using NativeSelector = const char*;

} // namespace Quarx::GUI
