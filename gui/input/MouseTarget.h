#pragma once

#include "gui/input/Event.h"

namespace Quarx::GUI {

/// [main] Receives the mouse input of a widget.
class IMouseTarget {
public:
    virtual ~IMouseTarget() = default;

    /// Pressed, with an odd click count.
    virtual void OnLeftButtonDown(const IMouseEvent& event) = 0;
    virtual void OnLeftButtonUp(const IMouseEvent& event) = 0;
    /// Released after a press on the same widget, with an odd click count.
    virtual void OnLeftClick(const IMouseEvent& event) = 0;
    /// Released after a press on the same widget, with an even click count.
    virtual void OnLeftDoubleClick(const IMouseEvent& event) = 0;
    virtual void OnRightButtonDown(const IMouseEvent& event) = 0;
    virtual void OnRightButtonUp(const IMouseEvent& event) = 0;
    virtual void OnRightClick(const IMouseEvent& event) = 0;
    virtual void OnRightDoubleClick(const IMouseEvent& event) = 0;
    virtual void OnMouseEnter(const IMouseEvent& event) = 0;
    /// The pointer moved with no button held.
    virtual void OnMouseMove(const IMouseEvent& event) = 0;
    /// The hover notification of light widgets; native views never send it.
    virtual void OnMouseOver(const IMouseEvent& event) = 0;
    virtual void OnMouseLeave(const IEvent& event) = 0;
    /// The pointer moved with a button held.
    virtual void OnMouseDrag(const IMouseEvent& event) = 0;
    virtual void OnMouseWheel(const IMouseWheelEvent& event) = 0;
};

/// A link in a chain of mouse targets: a control overrides what it handles and calls this base for the rest.
class CMouseTarget : public virtual IMouseTarget {
public:
    /// The next target is not owned. Without one, events end here.
    explicit CMouseTarget(IMouseTarget* next = nullptr) : m_next(next) {}

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnLeftClick(const IMouseEvent& event) override;
    void OnLeftDoubleClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    void OnRightClick(const IMouseEvent& event) override;
    void OnRightDoubleClick(const IMouseEvent& event) override;
    void OnMouseEnter(const IMouseEvent& event) override;
    void OnMouseMove(const IMouseEvent& event) override;
    void OnMouseOver(const IMouseEvent& event) override;
    void OnMouseLeave(const IEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;

private:
    IMouseTarget* m_next;
};

} // namespace Quarx::GUI
