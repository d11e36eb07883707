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

bool IsInKeyWindow(const IObject& object) {
    const NativeWindowHandle window = object.GetParentNativeWindow();
    return window && window->IsKeyWindow();
}

} // namespace Quarx::GUI
