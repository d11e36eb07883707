#include "widgets/input/DropDownControls.h"

#include "gui/menus/Menu.h"
#include "gui/menus/MenuRanges.h"
#include "platform/ui/UIBounds.h"
#include "widgets/input/ParamEditing.h"

#include <algorithm>

namespace Quarx::DataModel::GUIWidgets {

using GUI::IKeyEvent;

namespace {

/// A single item stands for position 0.
double ItemToPosition(int index, int count) {
    return count > 1 ? index / (count - 1.0) : 0;
}

} // namespace

// The menu

void CDropDownListButtonAction::Execute() {
    Core::CLambdaCommand showMenu([this] { ShowMenu(); });
    Run(showMenu);
}

// A menu of more items than fit on the screen lists them in ranges, as long lists of presets are.
void CDropDownListButtonAction::AddItems(GUI::IMenu& menu, int count, int& chosen) {
    m_itemParam.GetInfo().CopyFrom(m_control.GetParamInfo());
    const int checked = static_cast<int>(m_control.GetPosition() * (count - 1) + 0.5);
    const auto titleOf = [&](int index) {
        m_itemParam.SetValue(m_control.PositionToValue(ItemToPosition(index, count)));
        return Core::CCharString(m_itemText.GetValue());
    };
    GUI::AddItemsInRanges(menu, 0, count, titleOf, [&](GUI::IMenu& range, int index) {
        const auto choose = [&chosen, index] { chosen = index; };
        const int item = range.AddActionItem(new Objects::CAction(titleOf(index), choose), true);
        range.SetItemChecked(item, index == checked);
    });
}

void CDropDownListButtonAction::ShowMenu() {
    GUI::IWidget* host = m_widget ? m_widget->GetHostWidget() : nullptr;
    // A parameter may have billions of steps, each of which would be an item: past the bound the items are spread
    // evenly from the first step to the last, and a choice snaps to the step nearest to its item.
    const int count = std::min(m_control.GetZoomedStepsCount(), Platform::kMaxStepMenuItems);
    if (!host || count <= 0)
        return;

    int chosen = GUI::IMenu::kNoItem;
    GUI::CPopupMenu menu;
    AddItems(menu, count, chosen);
    const Core::C2DSize size = m_widget->GetSize();
    const Core::C2DPoint center = m_widget->GetPositionInHost() + Core::C2DVector(size.width / 2, size.height / 2);

    // The host goes on running while the menu is open, and may close the editor meanwhile.
    m_control.Capture();
    if (!Survives(m_control, [&] { menu.Popup(host, center + Core::C2DVector(host->GetScreenPosition())); }))
        return;
    if (chosen == GUI::IMenu::kNoItem ||
        Survives(m_control, [&] { m_control.SetPosition(ItemToPosition(chosen, count)); }))
        m_control.Release();
}

// The keys and the right button

void CSkinParamDropDownUserControl::OnRightClick(const GUI::IMouseEvent& event) {
    CMouseTarget::OnRightClick(event);
    ResetInGesture(m_control);
}

int CSkinParamDropDownUserControl::GetDirection(const IKeyEvent& event) const {
    if (!IsArrowKey(event))
        return GetSignKeyDirection(m_control, event);
    return event.GetKeyCode() == GUI::kKeyUp || event.GetKeyCode() == GUI::kKeyLeft ? -1 : 1;
}

bool CSkinParamDropDownUserControl::AcceptsKey(const IKeyEvent& event) {
    return GetDirection(event) != 0 || GetKeyCharacter(event) == kResetKey || CKeyboardTarget::AcceptsKey(event);
}

void CSkinParamDropDownUserControl::HandleKey(const IKeyEvent& event) {
    if (const double direction = GetDirection(event); direction != 0) {
        m_control.Capture();
        if (const int count = m_control.GetStepsCount(); count > 1)
            m_control.SetPosition(m_control.GetPosition() + direction * event.IsKeyEvent() / (count - 1));
    } else if (GetKeyCharacter(event) == kResetKey) {
        m_control.ResetToDefault();
    }
}

void CSkinParamDropDownUserControl::OnKeyDown(const IKeyEvent& event) {
    if (Survives(m_control, [&] { HandleKey(event); }))
        CKeyboardTarget::OnKeyDown(event);
}

void CSkinParamDropDownUserControl::OnKeyUp(const IKeyEvent& event) {
    if (!AcceptsKey(event) || Survives(m_control, [&] { m_control.Release(); }))
        CKeyboardTarget::OnKeyUp(event);
}

} // namespace Quarx::DataModel::GUIWidgets
