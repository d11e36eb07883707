#pragma once

#include "foundation/runtime/AppModelConnect.h"
#include "gui/input/Event.h"

namespace Quarx::Containers {
class IConstNamedAttributes;
}

namespace Quarx::Core {
class IMessageLog;
}

namespace Quarx::Platform {
class CDrawContext;
}

// [main] What code outside the toolkit implements to supply the widget of a skin element.
namespace Quarx::AppEngine {

class IAppGuiNotifier {
public:
    virtual ~IAppGuiNotifier() = default;

    /// Asks for a redraw of an area in the widget's own coordinates.
    virtual void Invalidate(int x, int y, int width, int height) = 0;
};

class IAppGuiConnect : public virtual IAppModelConnect {
public:
    /// It lives as long as the widget.
    virtual IAppGuiNotifier& GetGuiNotifier() = 0;
};

class ICustomWidgetGraphics {
public:
    virtual ~ICustomWidgetGraphics() = default;

    /// For an element that gives no size; -1 lets that side follow the elements inside.
    virtual int GetDefaultWidth() const = 0;
    virtual int GetDefaultHeight() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    virtual void Draw(Platform::CDrawContext* context) = 0;
    virtual bool IsTransparent() const = 0;
    virtual bool HitTest(int x, int y) const = 0;
};

/// Each operation answers whether it handled the event; if not, the toolkit does.
class ICustomWidgetKeyboardHandler {
public:
    virtual ~ICustomWidgetKeyboardHandler() = default;

    virtual bool AcceptsKey(const GUI::IKeyEvent&) { return false; }
    virtual bool OnKeyDown(const GUI::IKeyEvent&) { return false; }
    virtual bool OnKeyUp(const GUI::IKeyEvent&) { return false; }
    virtual bool OnFocusGained(const GUI::IEvent&) { return false; }
    virtual bool OnFocusLost(const GUI::IEvent&) { return false; }
};

/// The operations of `GUI::IMouseTarget`, which answer in the same way.
class ICustomWidgetMouseHandler {
public:
    virtual ~ICustomWidgetMouseHandler() = default;

    virtual bool OnLeftButtonDown(const GUI::IMouseEvent&) { return false; }
    virtual bool OnLeftButtonUp(const GUI::IMouseEvent&) { return false; }
    virtual bool OnLeftClick(const GUI::IMouseEvent&) { return false; }
    virtual bool OnLeftDoubleClick(const GUI::IMouseEvent&) { return false; }
    virtual bool OnRightButtonDown(const GUI::IMouseEvent&) { return false; }
    virtual bool OnRightButtonUp(const GUI::IMouseEvent&) { return false; }
    virtual bool OnRightClick(const GUI::IMouseEvent&) { return false; }
    virtual bool OnRightDoubleClick(const GUI::IMouseEvent&) { return false; }
    virtual bool OnMouseEnter(const GUI::IMouseEvent&) { return false; }
    virtual bool OnMouseMove(const GUI::IMouseEvent&) { return false; }
    virtual bool OnMouseOver(const GUI::IMouseEvent&) { return false; }
    virtual bool OnMouseLeave(const GUI::IEvent&) { return false; }
    virtual bool OnMouseDrag(const GUI::IMouseEvent&) { return false; }
    virtual bool OnMouseWheel(const GUI::IMouseWheelEvent&) { return false; }
};

class ICustomWidget {
public:
    virtual ~ICustomWidget() = default;

    /// Borrows the log that `Connect` reports to, which may be null, and answers the previous one.
    virtual Core::IMessageLog* SetContext(Core::IMessageLog* log) = 0;

    /// Looks up the model objects that the widget shows; false fails the skin.
    virtual bool Connect(IAppGuiConnect& connection) = 0;

    /// Lets go of them, because the skin or one of them is going. May run more than once.
    virtual void Disconnect() = 0;

    /// Each is null when the widget has no such part.
    virtual ICustomWidgetGraphics* GetGraphics() = 0;
    virtual ICustomWidgetKeyboardHandler* GetKeyboardHandler() = 0;
    virtual ICustomWidgetMouseHandler* GetMouseHandler() = 0;
};

class ICustomWidgetFactory {
public:
    virtual ~ICustomWidgetFactory() = default;

    /// A new widget that the caller owns; null refuses the element. It is asked once in each pass.
    [[nodiscard]] virtual ICustomWidget* Create(const Containers::IConstNamedAttributes& attributes) const = 0;
};

} // namespace Quarx::AppEngine
