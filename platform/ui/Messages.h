#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/runtime/Message.h"

namespace Quarx::Platform {
class CDrawContext;
} // namespace Quarx::Platform

/// The messages that the layer sends, and that a class made at run time may therefore override.
namespace Quarx::Platform::Messages {

inline constexpr PlainMessage kDealloc{"dealloc"};

// To responders, with a CEvent.
inline constexpr ObjectMessage kMouseDown{"mouseDown:"};
inline constexpr ObjectMessage kMouseDragged{"mouseDragged:"};
inline constexpr ObjectMessage kMouseUp{"mouseUp:"};
inline constexpr ObjectMessage kRightMouseDown{"rightMouseDown:"};
inline constexpr ObjectMessage kRightMouseDragged{"rightMouseDragged:"};
inline constexpr ObjectMessage kRightMouseUp{"rightMouseUp:"};
inline constexpr ObjectMessage kOtherMouseDown{"otherMouseDown:"};
inline constexpr ObjectMessage kOtherMouseDragged{"otherMouseDragged:"};
inline constexpr ObjectMessage kOtherMouseUp{"otherMouseUp:"};
inline constexpr ObjectMessage kScrollWheel{"scrollWheel:"};
inline constexpr ObjectMessage kKeyDown{"keyDown:"};
inline constexpr ObjectMessage kKeyUp{"keyUp:"};
inline constexpr ObjectMessage kFlagsChanged{"flagsChanged:"};
inline constexpr ObjectMessage kResponderEvents[] = {
    kMouseDown,         kMouseDragged, kMouseUp, kRightMouseDown, kRightMouseDragged, kRightMouseUp, kOtherMouseDown,
    kOtherMouseDragged, kOtherMouseUp, kKeyDown, kKeyUp,          kFlagsChanged,      kScrollWheel};

// To the owner of a tracking area, with a CEvent.
inline constexpr ObjectMessage kMouseMoved{"mouseMoved:"};
inline constexpr ObjectMessage kMouseEntered{"mouseEntered:"};
inline constexpr ObjectMessage kMouseExited{"mouseExited:"};
inline constexpr ObjectMessage kCursorUpdate{"cursorUpdate:"};

// To responders.
inline constexpr QueryMessage kAcceptsFirstResponder{"acceptsFirstResponder"};
inline constexpr QueryMessage kBecomeFirstResponder{"becomeFirstResponder"};
inline constexpr QueryMessage kResignFirstResponder{"resignFirstResponder"};

// To views.
/// The point is in the superview's coordinates; answers the deepest view there.
inline constexpr TMessage<CObject*, UIPoint> kHitTest{"hitTest:"};
inline constexpr TMessage<bool, CObject*> kAcceptsFirstMouse{"acceptsFirstMouse:"};
/// Offers a key press with Control or Command to the whole view tree before the first responder gets it.
inline constexpr TMessage<bool, CObject*> kPerformKeyEquivalent{"performKeyEquivalent:"};
inline constexpr QueryMessage kCanBecomeKeyView{"canBecomeKeyView"};
inline constexpr QueryMessage kIsFlipped{"isFlipped"};
inline constexpr QueryMessage kIsOpaque{"isOpaque"};
/// Whether an opaque view draws each of its dirty parts as one copy of a bitmap and nothing else, so that the screen
/// never shows the drawing half done. Such a view may be drawn straight onto the screen.
inline constexpr QueryMessage kIsDrawnInOneCopy{"isDrawnInOneCopy"};
/// Of a view that answers yes to "isDrawnInOneCopy", in place of "drawRect:": draws the rects being drawn into the
/// bitmap that its copy is made from, and answers that bitmap, which the view keeps, with its top left pixel at the
/// view's top left corner; null where the view has no such bitmap now, and so nothing drawn that the screen can take.
inline constexpr TMessage<CDrawContext*> kDrawIntoScreenBitmap{"drawIntoScreenBitmap"};
/// Precedes every "drawRect:" and "drawIntoScreenBitmap".
inline constexpr PlainMessage kLockFocus{"lockFocus"};
inline constexpr TMessage<void, UIRect> kDrawRect{"drawRect:"};
inline constexpr PlainMessage kViewDidHide{"viewDidHide"};
inline constexpr PlainMessage kViewDidUnhide{"viewDidUnhide"};
inline constexpr PlainMessage kViewDidMoveToWindow{"viewDidMoveToWindow"};

// To controls.
inline constexpr TMessage<void, bool> kSetEnabled{"setEnabled:"};
inline constexpr ObjectMessage kPerformClick{"performClick:"};

// To menus.
inline constexpr TMessage<int, CObject*> kIndexOfItem{"indexOfItem:"};

// To windows.
inline constexpr QueryMessage kCanBecomeKeyWindow{"canBecomeKeyWindow"};
inline constexpr PlainMessage kBecomeKeyWindow{"becomeKeyWindow"};
inline constexpr PlainMessage kResignKeyWindow{"resignKeyWindow"};
/// Asked, of a window that responds to it, when the user wants to close it.
inline constexpr TMessage<bool, CObject*> kWindowShouldClose{"windowShouldClose:"};

} // namespace Quarx::Platform::Messages
