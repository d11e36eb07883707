#pragma once

#include "datamodel/controls/ActionControl.h"
#include "datamodel/controls/ParamControl.h"
#include "gui/input/KeyboardTarget.h"
#include "gui/input/MouseTarget.h"
#include "widgets/looks/WidgetStates.h"

namespace Quarx::DataModel::GUIWidgets {

/// The input of a widget that is held down by the left button or by a key. It comes up while the pointer is dragged
/// off it and goes down again when the pointer returns. Everything given to a constructor must outlive the control.
class CPushUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
public:
    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    /// The second press of a double click is not reported, so this stands for a whole click.
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

protected:
    CPushUserControl(GUI::IMouseTarget& nextMouse, GUI::IKeyboardTarget& nextKeyboard, const GUI::IWidgetBase& widget,
                     CPushableWidgetState& state)
        : CMouseTarget(&nextMouse), CKeyboardTarget(&nextKeyboard), m_widget(widget), m_state(state) {}

    bool IsHeld() const { return m_held; }
    /// Puts the widget down or lets it come up, without counting as a click.
    void SetHeld(bool held);

    /// Return, the arrows and the page keys.
    virtual bool IsPushKey(const GUI::IKeyEvent& event) const;
    /// Each of these three may destroy the widget.
    virtual void Press() { SetHeld(true); }
    /// Ends a hold. It is a click when it ends on the widget while that is enabled.
    virtual void Release(bool /*click*/) { SetHeld(false); }
    /// Runs before the look changes.
    virtual void OnHeldChanged(bool /*held*/) {}

    /// Does something, and answers whether the widget is still there.
    bool Survives(const auto& operation) {
        const Core::CLifetime::Watcher watcher = m_lifetime.Watch();
        operation();
        return !watcher.expired();
    }

    const GUI::IWidgetBase& m_widget;

private:
    void LetGo(bool onWidget);

    CPushableWidgetState& m_state;
    bool m_held = false;
    bool m_heldOnLeave = false;
    Core::CLifetime m_lifetime;
};

/// A click moves a parameter to its next step. The gesture lasts as long as the button is down.
class CButtonUserControl : public CPushUserControl {
public:
    CButtonUserControl(GUI::IMouseTarget& nextMouse, GUI::IKeyboardTarget& nextKeyboard, const GUI::IWidgetBase& widget,
                       Controls::IParamControl& control, CPushableWidgetState& state)
        : CPushUserControl(nextMouse, nextKeyboard, widget, state), m_control(control) {}

    /// Whether the first step follows the last, as it does at first.
    void SetLoop(bool loop) { m_loop = loop; }
    bool IsLoop() const { return m_loop; }
    /// Takes the `EModifierKey` that turns a click into a reset.
    void SetResetModifier(int modifier) { m_resetModifier = modifier; }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;

private:
    void Release(bool click) override;
    void OnHeldChanged(bool held) override;
    void GoToNextStep();

    Controls::IParamControl& m_control;
    bool m_loop = true;
    int m_resetModifier = GUI::kModifierAlt;
};

/// A click, or Return, runs an action.
class CActionButtonUserControl : public CPushUserControl {
public:
    CActionButtonUserControl(GUI::IMouseTarget& nextMouse, GUI::IKeyboardTarget& nextKeyboard,
                             const GUI::IWidgetBase& widget, Controls::CActionControl& control,
                             CPushableWidgetState& state)
        : CPushUserControl(nextMouse, nextKeyboard, widget, state), m_control(control) {}

    /// Runs the action when the mouse button or the key goes down, not when it comes up.
    void SetExecuteOnMouseDown(bool onMouseDown) { m_executeOnPress = onMouseDown; }

private:
    bool IsPushKey(const GUI::IKeyEvent& event) const override { return event.GetKeyCode() == GUI::kKeyReturn; }
    void Press() override;
    void Release(bool click) override;
    void Execute();

    Controls::CActionControl& m_control;
    bool m_executeOnPress = false;
};

/// Keeps a parameter at position 1 while the switch is held, and puts it back to 0 afterwards, in one gesture.
class CToggleSwitchUserControl : public CPushUserControl {
public:
    CToggleSwitchUserControl(GUI::IMouseTarget& nextMouse, GUI::IKeyboardTarget& nextKeyboard,
                             const GUI::IWidgetBase& widget, Controls::IParamControl& control,
                             CPushableWidgetState& state)
        : CPushUserControl(nextMouse, nextKeyboard, widget, state), m_control(control) {}

    void SetPressed(bool pressed) { SetHeld(pressed); }
    bool IsPressed() const { return IsHeld(); }

private:
    void OnHeldChanged(bool held) override;

    Controls::IParamControl& m_control;
};

} // namespace Quarx::DataModel::GUIWidgets
