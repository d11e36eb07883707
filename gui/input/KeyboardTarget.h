#pragma once

#include "gui/input/Event.h"

namespace Quarx::GUI {

/// [main] Receives the keyboard input of a widget.
class IKeyboardTarget {
public:
    virtual ~IKeyboardTarget() = default;

    /// Also sent when a modifier key goes down.
    virtual void OnKeyDown(const IKeyEvent& event) = 0;
    virtual void OnKeyUp(const IKeyEvent& event) = 0;
    virtual void OnKeyChar(const IKeyEvent& event) = 0;
    /// Asked before each key event; false leaves it to the native default processing.
    virtual bool AcceptsKey(const IKeyEvent& event) = 0;
    virtual void OnFocusGained(const IEvent& event) = 0;
    virtual void OnFocusLost(const IEvent& event) = 0;
};

/// A link in a chain of keyboard targets: a control overrides what it handles and calls this base for the rest.
class CKeyboardTarget : public virtual IKeyboardTarget {
public:
    /// The next target is not owned. Without one, events end here.
    explicit CKeyboardTarget(IKeyboardTarget* next = nullptr) : m_next(next) {}

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnKeyChar(const IKeyEvent& event) override;
    bool AcceptsKey(const IKeyEvent& event) override;
    void OnFocusGained(const IEvent& event) override;
    void OnFocusLost(const IEvent& event) override;

private:
    IKeyboardTarget* m_next;
};

} // namespace Quarx::GUI
