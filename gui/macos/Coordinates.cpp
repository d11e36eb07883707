/*
 * Converts between whole-number coordinates whose y grows downwards and Cocoa's, whose y grows
 * upwards. The overloads for views, windows and screens reduce their container to an optional
 * height and pass it to the four conversions that take one; no height means that y is not
 * mirrored. The conversions between screen and view or window go through Cocoa's own screen and
 * window coordinates, mirroring at either end.
 */
#include "gui/macos/Coordinates.h"

#include "graphics/NativeGeometry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace Quarx::GUI::OSXGUIUtils {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Graphics::TruncateToInt;
using Platform::CApplication;
using Platform::UIPoint;
using Platform::UIRect;

// A null view and a flipped one both give no height, so their y passes through unmirrored.
ContainerHeight HeightOf(NativeViewHandle view) {
    return view && !view->IsFlipped() ? ContainerHeight(view->GetFrame().size.height) : std::nullopt;
}

ContainerHeight HeightOf(const ContainerFrame& container) {
    return container ? ContainerHeight(container->size.height) : std::nullopt;
}

// Its own inverse, so both directions share it: at height 100, row 0 becomes 99 and 99 becomes 0.
double Mirror(ContainerHeight height, double y) {
    return height ? GetTopRow(*height) - y : y;
}

} // namespace

double GetTopRow(double height) {
    // The last row of a container, 99 for a height of 100; a height of 0 gives 0 rather than -1.
    return std::max(height - 1, 0.0);
}

Core::C2DSize RoundSize(const Platform::UISize& size) {
    // Adding a half before truncating rounds a size to the nearest whole number: 10.4 gives 10 and
    // 10.6 gives 11.
    return {TruncateToInt(size.width + 0.5), TruncateToInt(size.height + 0.5)};
}

Platform::UISize ToCocoaSize(const Core::C2DSize& size) {
    return {double(size.width), double(size.height)};
}

UIPoint ToCocoaPoint(ContainerHeight height, const C2DPoint& point) {
    return {double(point.x), double(TruncateToInt(Mirror(height, point.y)))};
}

C2DPoint FromCocoaPoint(ContainerHeight height, const UIPoint& point) {
    return {TruncateToInt(point.x), TruncateToInt(Mirror(height, point.y))};
}

UIRect ToCocoaRect(ContainerHeight height, const C2DRectangle& rectangle) {
    UIPoint origin = ToCocoaPoint(height, rectangle.origin);
    // Cocoa's origin is the bottom edge, so the mirrored top row moves down by the rest of the
    // height. In a container of 100, y 10 with height 20 gives 99 - 10 = 89, then 89 - 19 = 70.
    if (height)
        origin.y -= GetTopRow(rectangle.size.height);
    return {origin, ToCocoaSize(rectangle.size)};
}

C2DRectangle FromCocoaRect(ContainerHeight height, const UIRect& rect) {
    // Undoes the step above by finding the top row first: 70 + 19 = 89, which mirrors back to 10.
    const double top = height ? rect.origin.y + GetTopRow(rect.size.height) : rect.origin.y;
    return {FromCocoaPoint(height, {rect.origin.x, top}), RoundSize(rect.size)};
}

UIPoint ToCocoaPoint(NativeViewHandle view, const C2DPoint& point) {
    return ToCocoaPoint(HeightOf(view), point);
}

C2DPoint FromCocoaPoint(NativeViewHandle view, const UIPoint& point) {
    return FromCocoaPoint(HeightOf(view), point);
}

UIRect ToCocoaRect(NativeViewHandle view, const C2DRectangle& rectangle) {
    return ToCocoaRect(HeightOf(view), rectangle);
}

C2DRectangle FromCocoaRect(NativeViewHandle view, const UIRect& rect) {
    return FromCocoaRect(HeightOf(view), rect);
}

ContainerFrame GetMainScreen() {
    // Where the application does not load there is no frame, and screen positions then keep their
    // y.
    return CApplication::Load() ? ContainerFrame(GetMainScreenFrame()) : std::nullopt;
}

UIRect GetMainScreenFrame() {
    return CApplication::GetShared().GetScreenFrame();
}

C2DPoint GetMouseScreenPosition() {
    return FromScreenPoint(GetMainScreen(), CApplication::GetShared().GetMouseLocation());
}

// Only the container's height counts here; the origin of its frame is not applied.
UIPoint ToScreenPoint(const ContainerFrame& container, const C2DPoint& point) {
    return ToCocoaPoint(HeightOf(container), point);
}

C2DPoint FromScreenPoint(const ContainerFrame& container, const UIPoint& point) {
    return FromCocoaPoint(HeightOf(container), point);
}

UIRect ToScreenRect(const ContainerFrame& container, const C2DRectangle& rectangle) {
    return ToCocoaRect(HeightOf(container), rectangle);
}

C2DRectangle FromScreenRect(const ContainerFrame& container, const UIRect& rect) {
    return FromCocoaRect(HeightOf(container), rect);
}

// Leaves the point as it was when the view is null or in no window.
void ConvertScreenToViewPosition(NativeViewHandle view, C2DPoint& point) {
    if (!view || !view->GetWindow())
        return;
    const UIPoint inWindow = view->GetWindow()->ConvertFromScreen(ToScreenPoint(GetMainScreen(), point));
    point = FromCocoaPoint(view, view->ConvertFromWindow(inWindow));
}

void ConvertViewToScreenPosition(NativeViewHandle view, C2DPoint& point) {
    if (!view)
        return;
    const UIPoint inWindow = view->ConvertToWindow(ToCocoaPoint(view, point));
    // A view without a window has no way to the screen: the point stays in the coordinates that
    // ConvertToWindow gave, truncated but not mirrored.
    point = view->GetWindow() ? FromScreenPoint(GetMainScreen(), view->GetWindow()->ConvertToScreen(inWindow))
                              : FromCocoaPoint(std::nullopt, inWindow);
}

void ConvertScreenToWindowPosition(NativeWindowHandle window, C2DPoint& point) {
    // Window positions count y from the top of the window's whole frame, as its height does the
    // mirroring.
    if (window)
        point = FromScreenPoint(window->GetFrame(), window->ConvertFromScreen(ToScreenPoint(GetMainScreen(), point)));
}

void ConvertWindowToScreenPosition(NativeWindowHandle window, C2DPoint& point) {
    if (window)
        point = FromScreenPoint(GetMainScreen(), window->ConvertToScreen(ToScreenPoint(window->GetFrame(), point)));
}

} // namespace Quarx::GUI::OSXGUIUtils
