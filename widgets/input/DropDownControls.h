#pragma once

#include "datamodel/actions/Action.h"
#include "datamodel/controls/ParamControl.h"
#include "datamodel/controls/ParamTextViewer.h"
#include "datamodel/objects/CaptureParam.h"
#include "gui/input/KeyboardTarget.h"
#include "gui/input/MouseTarget.h"
#include "gui/light/LightWidgetInterface.h"

namespace Quarx::GUI {
class IMenu;
}

namespace Quarx::DataModel::GUIWidgets {

/// Pops up a menu of a parameter's steps at the centre of a widget, and sets the chosen one. The gesture lasts as long
/// as the menu is open. A continuous parameter has no menu.
class CDropDownListButtonAction : public Objects::CBaseAction, public Core::CEnable {
public:
    /// The parameter is borrowed and never null; the control's `Connect` exchanges it.
    explicit CDropDownListButtonAction(ICaptureParam* param) : m_control(param) {}

    /// Borrowed. Without a widget in a host the action does nothing.
    void SetWidget(const GUI::ILightWidget* widget) { m_widget = widget; }

    Controls::CParamControl& GetControl() { return m_control; }
    /// Its converter formats the items.
    Controls::CParamTextViewer& GetTextViewer() { return m_itemText; }

    /// Returns when the menu has closed. It runs also while disabled.
    void Execute() override;

private:
    /// Each item, when chosen, puts its index into `chosen`.
    void AddItems(GUI::IMenu& menu, int count, int& chosen);
    void ShowMenu();

    const GUI::ILightWidget* m_widget = nullptr;
    Controls::CParamControl m_control;
    Objects::CCaptureParam m_itemParam;
    Controls::CParamTextViewer m_itemText{&m_itemParam};
};

/// Stands before the control of a menu's button. The arrows move through the items as they lie in the menu, plus and
/// minus by value; D and a right click reset. The arguments must outlive the control.
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
public:
    CSkinParamDropDownUserControl(GUI::IMouseTarget& nextMouse, GUI::IKeyboardTarget& nextKeyboard,
                                  Controls::IParamControl& control)
        : CMouseTarget(&nextMouse), CKeyboardTarget(&nextKeyboard), m_control(control) {}

    void OnRightClick(const GUI::IMouseEvent& event) override;
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

private:
    int GetDirection(const GUI::IKeyEvent& event) const;
    void HandleKey(const GUI::IKeyEvent& event);

    Controls::IParamControl& m_control;
};

} // namespace Quarx::DataModel::GUIWidgets
