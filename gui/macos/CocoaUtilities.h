#pragma once

#include "foundation/core/Command.h"
#include "foundation/geometry/RGBColor.h"
#include "gui/NativeHandles.h"
#include "platform/graphics/NativeCursor.h"
#include "platform/ui/Values.h"
#include "platform/ui/runtime/Message.h"

/// [main] Small services of the native layer; the pool is [any].
namespace Quarx::GUI::OSXGUIUtils {

/// [any] Releases, when it goes out of scope, the native objects that were autoreleased meanwhile.
class CAutoreleasePool {
public:
    CAutoreleasePool();

private:
    Platform::CAutoreleasePool m_pool;
};

Platform::CNativeCursor* GetCurrentCursor();
/// Ignores null.
void SetCursor(Platform::CNativeCursor* cursor);
/// The shared cursor for an `ECursorKind`; the caller gets no reference.
Platform::CNativeCursor* GetSystemCursor(int kind);
/// The same, with a reference for the caller.
[[nodiscard]] Platform::CNativeCursor* CreateSystemCursor(int kind);

enum ESystemColor : int { kSystemColorText = 0, kSystemColorTextBackground = 1, kSystemColorEditBackground = 2 };

/// Takes an `ESystemColor`; any other number gives black.
Graphics::CRGBColor GetSystemColor(int kind);
/// Black for null.
Graphics::CRGBColor FromNSColor(const Platform::CUIColor* color);
Platform::TRef<Platform::CUIColor> CreateNSColor(const Graphics::CRGBColor& color);
/// Null gives the empty string.
Platform::TRef<Platform::CString> CreateNSString(const char* text);

/// The actions that the two kinds of target understand.
inline constexpr Platform::ObjectMessage kOnAction{"onAction:"};
inline constexpr Platform::ObjectMessage kMenuItemSelected{"menuItemSelected:"};

/// A target for a control, which runs the command for "onAction:". Targets own neither command nor menu.
Platform::TRef<Platform::CObject> CreateActionTarget(Core::ICommand* command);
/// A target for menu items, which runs the command with the sender's index in the menu for "menuItemSelected:".
Platform::TRef<Platform::CObject> CreateMenuItemTarget(Core::TIArgCommand<int>* command, NativeObjectHandle menu);
void SetMenuOfTarget(NativeObjectHandle target, NativeObjectHandle menu);
/// Makes a target forget its command. Its owner calls this before the command goes, as a control may outlive it.
void DisconnectTarget(NativeObjectHandle target);

/// The subclass of a view class in which y grows downwards.
NativeClassHandle GetFlippedClass(NativeClassHandle viewClass);

} // namespace Quarx::GUI::OSXGUIUtils
