#pragma once

#include "gui/input/KeyboardTarget.h"
#include "gui/input/MouseTarget.h"
#include "gui/light/LightWidgetInterface.h"

// How the input of one native widget finds its way to the light widgets that it hosts.
namespace Quarx::GUI::Private {

/// A mouse event as a light widget sees it.
class CTranslatedMouseEvent final : public IMouseEvent {
public:
    CTranslatedMouseEvent(const IMouseEvent& event, const ILightWidget& receiver)
        : m_event(event), m_offset(-Core::C2DVector(receiver.GetPositionInHost())) {}

    const INativeEvent& GetNativeEvent() const override { return m_event.GetNativeEvent(); }
    Core::C2DPoint GetPosition() const override { return m_event.GetPosition() + m_offset; }
    bool IsKeyPressed(int modifier) const override { return m_event.IsKeyPressed(modifier); }
    bool IsButtonPressed(int button) const override { return m_event.IsButtonPressed(button); }
    bool IsAnyButtonPressed() const override { return m_event.IsAnyButtonPressed(); }

private:
    const IMouseEvent& m_event;
    Core::C2DVector m_offset;
};

/// The topmost enabled, mouse-sensitive widget that a point in the given widget's coordinates hits, or null.
/// A child's first column and first row are not part of it.
ILightWidget* FindMouseTarget(ILightWidget& widget, const Core::C2DPoint& point);

/// Keeps the focus, the capture and the hover of a tree. The host's native focus follows the light one.
class CLightInputManager final : public IInputManager {
public:
    explicit CLightInputManager(IObject& host) : m_host(host) {}

    ILightWidget* SetFocus(ILightWidget* widget) override;
    ILightWidget* GetFocus() const override { return m_focus; }
    ILightWidget* SetCapture(ILightWidget* widget) override { return std::exchange(m_capture, widget); }
    ILightWidget* GetCapture() const override { return m_capture; }
    bool IsCaptured(const ILightWidget* widget) const override { return widget == m_capture; }
    void Forget(const ILightWidget& widget) override;

    ILightWidget* SetHover(ILightWidget* widget) { return std::exchange(m_hover, widget); }
    ILightWidget* GetHover() const { return m_hover; }

    /// Expires with the host, which any widget that is sent an event may delete.
    Core::CLifetime::Watcher Watch() const { return m_lifetime.Watch(); }

private:
    IObject& m_host;
    ILightWidget* m_focus = nullptr;
    ILightWidget* m_capture = nullptr;
    ILightWidget* m_hover = nullptr;
    Core::CLifetime m_lifetime;
};

/// The host's mouse target. A press captures the widget under it, which then gets the drags, the release and the
/// click wherever they happen. The wheel goes to the focused widget.
class CLightMouseRouter final : public IMouseTarget {
public:
    CLightMouseRouter(ILightWidget& root, CLightInputManager& input) : m_root(root), m_input(input) {}

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnLeftClick(const IMouseEvent&) override {}
    void OnLeftDoubleClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    void OnRightClick(const IMouseEvent&) override {}
    void OnRightDoubleClick(const IMouseEvent& event) override;
    void OnMouseEnter(const IMouseEvent& event) override;
    void OnMouseMove(const IMouseEvent& event) override;
    void OnMouseOver(const IMouseEvent& event) override;
    void OnMouseLeave(const IEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;

private:
    using Handler = void (IMouseTarget::*)(const IMouseEvent&);

    ILightWidget* FindUnderPointer(const IMouseEvent& event) const;
    ILightWidget* FindCapturedOrUnderPointer(const IMouseEvent& event) const;
    bool HasLeftCapturedWidget(const IMouseEvent& event) const;

    // These answer whether the host still lives.
    bool Relay(ILightWidget* widget, Handler handler, const IMouseEvent& event);
    bool Enter(ILightWidget* widget, const IMouseEvent& event);
    bool Leave(ILightWidget* widget, const IEvent& event);

    void Press(Handler down, const IMouseEvent& event);
    void Release(Handler up, Handler click, const IMouseEvent& event);

    ILightWidget& m_root;
    CLightInputManager& m_input;
};

/// The host's keyboard target: everything goes to the focused widget. Without one, keys are declined. Tab, which
/// the focused widget leaves, moves the focus to the next widget that takes it, in the order of the tree, and
/// Shift+Tab to the one before; past the last or the first the key is declined, so that the focus goes on to the
/// window's other controls.
class CLightKeyboardRouter final : public IKeyboardTarget {
public:
    CLightKeyboardRouter(ILightWidget& root, CLightInputManager& input) : m_root(root), m_input(input) {}

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override { GetFocusedTarget().OnKeyUp(event); }
    void OnKeyChar(const IKeyEvent& event) override { GetFocusedTarget().OnKeyChar(event); }
    bool AcceptsKey(const IKeyEvent& event) override;
    void OnFocusGained(const IEvent& event) override { GetFocusedTarget().OnFocusGained(event); }
    void OnFocusLost(const IEvent& event) override;

private:
    IKeyboardTarget& GetFocusedTarget();
    /// Where the key moves the focus: a Tab that the focused widget leaves, to a widget that takes it. Null for
    /// other keys and past the ends.
    ILightWidget* FindFocusTarget(const IKeyEvent& event);

    ILightWidget& m_root;
    CLightInputManager& m_input;
    CKeyboardTarget m_nobody;
};

} // namespace Quarx::GUI::Private
