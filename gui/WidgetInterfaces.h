#pragma once

#include "foundation/core/Iterator.h"
#include "foundation/runtime/TypeInfo.h"
#include "gui/Object.h"
#include "gui/SystemObject.h"

#include <cstdint>

namespace Quarx::GUI {

class ICursor;

/// [main] What native and light widgets share.
class IWidgetBase : public virtual IObject {
public:
    /// The look of a widget; being under the mouse outranks having the focus.
    enum EWidgetState : std::int32_t { kDisabled = 0, kNormal = 1, kFocused = 2, kMouseOver = 3 };

    /// With auto focus a light widget takes the keyboard focus when the pointer enters it.
    virtual void SetAutoFocus(bool autoFocus) = 0;
    virtual bool IsAutoFocus() const = 0;

    virtual bool IsMouseOver() const = 0;
    /// The point is in the widget's own coordinates.
    virtual bool HitTest(const Core::C2DPoint& point) const = 0;
    virtual Core::TIArgEventProvider<const Core::C2DPoint&>& GetMouseMoveEvent() const = 0;
    virtual Core::IEventProvider& GetMouseOverChangedEvent() const = 0;
    /// The mouse passes through a widget that is not sensitive.
    virtual void SetMouseSensitive(bool sensitive) = 0;
    virtual bool IsMouseSensitive() const = 0;

    /// Asks for a redraw of an area in the widget's own coordinates.
    virtual void InvalidateRect(const Core::C2DRectangle& area) = 0;
    virtual void Invalidate() = 0;

    /// The widget keeps a clone; null leaves it without a cursor.
    virtual void SetCursor(const ICursor* cursor) = 0;
    virtual ICursor* GetCursor() const = 0;

    /// The position in the hosting native widget or, for a native widget, in its parent view.
    virtual Core::C2DPoint GetPositionInHost() const = 0;
    virtual Core::IEventProvider& GetPositionChangedEvent() const = 0;
};

/// A widget with a native view of its own. It does not own its child widgets.
class IWidget : public virtual IWidgetBase, public virtual ISystemObject {
public:
    enum EBufferMode : int { kUnbuffered = 0, kSystemBuffered = 1, kOffscreenBitmap = 2 };

    virtual NativeViewHandle GetNativeView() const = 0;
    virtual void OnNativeViewCreated() = 0;

    /// The widget of the superview, which is adopted if it is foreign; null for a window's content.
    virtual IWidget* GetParentWidget() const = 0;
    /// Moves the view into the parent's view, keeping its position.
    virtual void SetParentWidget(IWidget& parent) = 0;
    /// Walks the subviews in their order. The caller deletes the iterator.
    virtual Containers::I2WaysIterator<IWidget>* CreateChildIterator() = 0;
    /// Puts the view just above a sibling's.
    virtual void PlaceAbove(IWidget& sibling) = 0;

    /// Whether the Tab key stops at the view.
    virtual bool CanBecomeKeyView() const = 0;
    virtual void SetCanBecomeKeyView(bool canBecome) = 0;

    virtual Core::C2DPoint GetParentViewPosition() const = 0;
    virtual Core::C2DPoint GetScreenPosition() const = 0;
    /// Fired after the view moved into another window or out of one.
    virtual Core::IEventProvider& GetWindowChangedEvent() const = 0;

    virtual void OnCreate() = 0;

    /// Takes an EBufferMode.
    virtual void SetBufferMode(int mode) = 0;
    /// When on, an invalidation also posts a redraw through the widget's thread invoker.
    virtual void SetDeferredRedraw(bool deferred) = 0;
};

class ICreatableWidget : public virtual IWidget, public virtual IChildCreate {};

} // namespace Quarx::GUI

QUARX_TYPE_INFO(Quarx::GUI::IWidget, "IWidget", "{38101C8C-BF9A-4DC9-A467-2ED34D14D7CB}");
