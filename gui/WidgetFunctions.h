#pragma once

#include "foundation/geometry/Geometry.h"

namespace Quarx::GUI {

class IObject;
class IWidget;
class IWindow;

/// Turns a point in the widget's coordinates into one on the screen. Nothing happens without a view.
void ConvertWidgetToScreen(const IWidget& widget, Core::C2DPoint& point);
void CenterWindow(IWindow& window);
/// Whether the native window that holds the object, or a window that it is a child of, has the keyboard.
bool IsInKeyWindow(const IObject& object);

} // namespace Quarx::GUI
