#pragma once

#include "foundation/geometry/Geometry.h"
#include "gui/NativeHandles.h"
#include "platform/ui/Geometry.h"

#include <optional>

/// Conversions between the toolkit's coordinates (whole pixels, y downwards) and the native ones (y upwards).
/// A point names a pixel: row 0 of a container 100 high is the native row 99.
namespace Quarx::GUI::OSXGUIUtils {

/// The height to mirror in; without one, y passes unchanged.
using ContainerHeight = std::optional<double>;

/// The native y of the top row of something that high, counted from its bottom.
double GetTopRow(double height);

Core::C2DSize RoundSize(const Platform::UISize& size);
Platform::UISize ToCocoaSize(const Core::C2DSize& size);
inline Core::C2DPoint GetRectPosition(const Core::C2DRectangle& rectangle) {
    return rectangle.origin;
}

Platform::UIPoint ToCocoaPoint(ContainerHeight height, const Core::C2DPoint& point);
Core::C2DPoint FromCocoaPoint(ContainerHeight height, const Platform::UIPoint& point);
Platform::UIRect ToCocoaRect(ContainerHeight height, const Core::C2DRectangle& rectangle);
Core::C2DRectangle FromCocoaRect(ContainerHeight height, const Platform::UIRect& rect);

/// Inside a view. Nothing is mirrored in a flipped view, or without one.
Platform::UIPoint ToCocoaPoint(NativeViewHandle view, const Core::C2DPoint& point);
Core::C2DPoint FromCocoaPoint(NativeViewHandle view, const Platform::UIPoint& point);
Platform::UIRect ToCocoaRect(NativeViewHandle view, const Core::C2DRectangle& rectangle);
Core::C2DRectangle FromCocoaRect(NativeViewHandle view, const Platform::UIRect& rect);

/// The frame of a window or screen, if there is one.
using ContainerFrame = std::optional<Platform::UIRect>;

/// Nothing without a display.
ContainerFrame GetMainScreen();
/// Empty without a display.
Platform::UIRect GetMainScreenFrame();
Core::C2DPoint GetMouseScreenPosition();

Platform::UIPoint ToScreenPoint(const ContainerFrame& container, const Core::C2DPoint& point);
Core::C2DPoint FromScreenPoint(const ContainerFrame& container, const Platform::UIPoint& point);
Platform::UIRect ToScreenRect(const ContainerFrame& container, const Core::C2DRectangle& rectangle);
Core::C2DRectangle FromScreenRect(const ContainerFrame& container, const Platform::UIRect& rect);

/// In place, in the toolkit's coordinates. Nothing happens without the view or window. For a view that is in no
/// window there is no way from the screen, and the way to it ends in native coordinates beside its topmost ancestor.
void ConvertScreenToViewPosition(NativeViewHandle view, Core::C2DPoint& point);
void ConvertViewToScreenPosition(NativeViewHandle view, Core::C2DPoint& point);
void ConvertScreenToWindowPosition(NativeWindowHandle window, Core::C2DPoint& point);
void ConvertWindowToScreenPosition(NativeWindowHandle window, Core::C2DPoint& point);

} // namespace Quarx::GUI::OSXGUIUtils
