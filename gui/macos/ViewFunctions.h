#pragma once

#include "gui/macos/Coordinates.h"
#include "platform/ui/View.h"

/// [main] Operations on a plain native view, in the toolkit's coordinates, whether or not a widget stands behind it.
/// With null they do nothing or answer zero.
namespace Quarx::GUI::OSXGUIUtils {

/// Views of other components may answer these too: whether the view keeps its native origin when its superview's
/// height changes.
inline constexpr Platform::QueryMessage kShouldNotMoveWhileResize{"drvExtShouldNotMoveWhileResize"};
inline constexpr Platform::TMessage<void, char> kSetShouldNotMoveWhileResize{"drvExtSetShouldNotMoveWhileResize:"};

inline NativeViewHandle AsNSView(NativeObjectHandle object) {
    return Platform::As<Platform::CView>(object);
}

inline NativeEventHandle AsNSEvent(NativeObjectHandle object) {
    return Platform::As<Platform::CEvent>(object);
}

void InvalidateViewRect(NativeViewHandle view, const Core::C2DRectangle& area);
void InvalidateView(NativeViewHandle view);

/// In the superview. A window's content view is at (0, 0) and stays there.
Core::C2DPoint GetViewPosition(NativeViewHandle view);
void SetViewPosition(NativeViewHandle view, const Core::C2DPoint& position);
void OffsetView(NativeViewHandle view, const Core::C2DVector& distance);
Core::C2DPoint GetViewScreenOrigin(NativeViewHandle view);

Core::C2DSize GetViewSize(NativeViewHandle view);
/// At (0, 0).
Core::C2DRectangle GetViewRect(NativeViewHandle view);
/// Keeps the top edge of a widget's view and the origin of any other. A content view takes its window along.
void SetViewSize(NativeViewHandle view, const Core::C2DSize& size);
/// After the view's height changed: moves the subviews so that they keep their distance from its top edge, except
/// those that ask to stay and those that neither say so nor have a widget.
void KeepSubviewsAtTop(NativeViewHandle view, double previousHeight);
void MarkShouldNotMoveWhileResize(NativeViewHandle view);

void SetViewVisible(NativeViewHandle view, bool visible);
bool IsViewShown(NativeViewHandle view);
void SetViewEnabled(NativeViewHandle view, bool enabled);
bool IsViewOpaque(NativeViewHandle view);

/// Null for a window's content view.
NativeViewHandle GetParentView(NativeViewHandle view);
NativeWindowHandle GetViewWindow(NativeViewHandle view);
/// Moves the view into the parent, keeping its position.
void AddChildView(NativeViewHandle view, NativeViewHandle parent);
/// This deallocates the view, unless somebody else has retained it.
void RemoveViewFromSuperview(NativeViewHandle view);
void BringViewToFront(NativeViewHandle view);
void PlaceViewAbove(NativeViewHandle view, NativeViewHandle sibling);

/// Also makes the view's window the key window.
void FocusView(NativeViewHandle view);
bool ViewHasFocus(NativeViewHandle view);
/// Whether a point in the view's own coordinates hits it or one of its subviews.
bool ViewHitTest(NativeViewHandle view, const Core::C2DPoint& point);

} // namespace Quarx::GUI::OSXGUIUtils
