#include "gui/WidgetFunctions.h"

#include "gui/WidgetInterfaces.h"
#include "gui/WindowInterfaces.h"
#include "gui/macos/WindowFunctions.h"

namespace Quarx::GUI {

void ConvertWidgetToScreen(const IWidget& widget, Core::C2DPoint& point) {
    OSXGUIUtils::ConvertViewToScreenPosition(widget.GetNativeView(), point);
}

void CenterWindow(IWindow& window) {
    if (const NativeWindowHandle nativeWindow = window.GetNativeWindow())
        nativeWindow->Center();
}

// A child window lies over its parent, as an editor over its host's window: to the user they are one window.
bool IsInKeyWindow(const IObject& object) {
    for (NativeWindowHandle window = object.GetParentNativeWindow(); window; window = window->GetParentWindow()) {
        if (window->IsKeyWindow())
            return true;
    }
    return false;
}

} // namespace Quarx::GUI
