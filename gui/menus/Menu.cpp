/*
 * Mirrors a native menu in a vector of item data, so that one index serves both. A choice travels
 * from the native item through the target and command to HandleChoice, then to OnItemSelected,
 * which runs the action, and finally to the item-selected event. A sub-menu handles its own
 * choices and passes only the event upward. Since an action may delete the menu, members are
 * touched afterwards only if a lifetime watcher says it still exists.
 */
#include "gui/menus/Menu.h"

#include "datamodel/actions/Action.h"
#include "foundation/core/Connection.h"
#include "gui/WidgetInterfaces.h"
#include "gui/macos/CocoaUtilities.h"
#include "gui/macos/Coordinates.h"
#include "gui/macos/NativeDispatchers.h"
#include "platform/ui/Menu.h"

namespace Quarx::GUI {
namespace {

using DataModel::Objects::IConstAction;
using Platform::CMenuItem;

constexpr Core::C2DSize kAnchorSize(10, 10);

} // namespace

// Stays empty for plain items and separators. The connection is declared last and so destroyed
// first, before the action or sub-menu whose event it listens to.
struct CMenuBase::CItemData {
    Core::TOwnership<IConstAction> action;
    Core::TOwnership<IMenu> subMenu;
    /// To the action's enabled state, or to the sub-menu's choices.
    Core::CConnection connection;
};

// The target is given the command and the native menu, so both must stay declared before it in the
// class.
CMenuBase::CMenuBase(const char* title)
    : m_nativeMenu(Platform::Make<Platform::CMenu>()),
      m_itemTarget(OSXGUIUtils::CreateMenuItemTarget(&m_itemCommand, m_nativeMenu.Get())) {
    m_nativeMenu->SetTitle(title ? title : "");
}

CMenuBase::~CMenuBase() {
    CMenuBase::RemoveAllItems(false);
    // The target points to a command inside this object, and native code may retain the target for
    // longer.
    OSXGUIUtils::DisconnectTarget(m_itemTarget.Get());
}

const char* CMenuBase::GetTitle() const {
    return m_nativeMenu->GetTitle().c_str();
}

int CMenuBase::AddItem(const char* title, const char* keyEquivalent) {
    const auto item = CMenuItem::Create(title ? title : "", keyEquivalent ? keyEquivalent : "");
    item->SetAction(m_itemTarget.Get(), OSXGUIUtils::kMenuItemSelected);
    m_nativeMenu->AddItem(*item);
    m_items.emplace_back();
    return m_nativeMenu->GetItemCount() - 1;
}

int CMenuBase::AddSeparator() {
    m_nativeMenu->AddItem(*CMenuItem::CreateSeparator());
    // A separator takes an entry too, or the indices of later items would no longer match the
    // native ones.
    m_items.emplace_back();
    return m_nativeMenu->GetItemCount() - 1;
}

int CMenuBase::AddActionItem(IConstAction* action, bool owned, const char* keyEquivalent) {
    if (!action)
        return kNoItem;
    const int index = CMenuBase::AddItem(action->GetInfo().GetName(), keyEquivalent);
    // Capturing the index is enough: items never shift, and the connection goes away together with
    // its item.
    const auto followAction = [this, index, action] { SetItemEnabled(index, action->IsEnabled()); };
    m_items[index].action.Set(action, owned);
    m_items[index].connection = Core::CConnection(action->GetEnabledChangedEvent(), followAction);
    // The event reports only later changes, so the present state is applied once by hand.
    followAction();
    return index;
}

int CMenuBase::AddSubMenu(IMenu* subMenu, bool owned) {
    if (!subMenu)
        return kNoItem;
    const int index = CMenuBase::AddItem(subMenu->GetTitle());
    m_nativeMenu->GetItem(index)->SetSubmenu(subMenu->GetNativeMenu());
    m_items[index].subMenu.Set(subMenu, owned);
    // OnItemSelected is not called here for a choice in the sub-menu, which is why a popup answers
    // `kNoItem` for it.
    m_items[index].connection =
        Core::CConnection(subMenu->GetItemSelectedEvent(), [this] { m_itemSelectedEvent.Notify(); });
    return index;
}

void CMenuBase::RemoveAllItems(bool recursive) {
    m_nativeMenu->RemoveAllItems();
    // The exchange leaves m_items empty before any owned object is deleted. The old entries live
    // until the loop ends, so sub-menus are emptied before they are destroyed.
    for (const CItemData& item : std::exchange(m_items, {}))
        if (recursive && item.subMenu)
            item.subMenu->RemoveAllItems(true);
}

void CMenuBase::DisconnectItems(bool recursive) {
    for (CItemData& item : m_items) {
        if (recursive && item.subMenu)
            item.subMenu->DisconnectItems(true);
        item.connection.Disconnect();
    }
}

void CMenuBase::SetItemChecked(int index, bool checked) {
    if (CMenuItem* item = m_nativeMenu->GetItem(index))
        item->SetChecked(checked);
}

void CMenuBase::SetItemEnabled(int index, bool enabled) {
    if (CMenuItem* item = m_nativeMenu->GetItem(index))
        item->SetEnabled(enabled);
}

void CMenuBase::HandleChoice(int index) {
    // The item was removed while the menu was open.
    if (index == kNoItem)
        return;
    const auto lifetime = WatchLifetime();
    OnItemSelected(index);
    if (!lifetime.expired())
        m_itemSelectedEvent.Notify();
}

void CMenuBase::RunActionOf(int index) {
    if (index >= 0 && index < std::ssize(m_items) && m_items[index].action)
        m_items[index].action->Execute();
}

int CPopupMenu::Popup(IWidget* widget, const Core::C2DPoint& screenPoint) {
    return PopupAtView(widget ? widget->GetNativeView() : nullptr, screenPoint);
}

int CPopupMenu::PopupAtView(NativeViewHandle view, const Core::C2DPoint& screenPoint) {
    const auto lifetime = WatchLifetime();
    // Forgets the choice of an earlier opening, which would otherwise be answered when nothing is
    // chosen now.
    m_selectedIndex = kNoItem;
    Core::C2DPoint point = screenPoint;
    NativeView::ScreenToView(view, point);
    GetNativeMenu()->PopUp(view, OSXGUIUtils::ToCocoaRect(view, {point, kAnchorSize}),
                           Platform::CMenu::EPlacement::AtCorner, 0);
    return lifetime.expired() ? kNoItem : m_selectedIndex;
}

void CPopupMenu::OnItemSelected(int index) {
    const auto lifetime = WatchLifetime();
    RunActionOf(index);
    // Stored after the action has run, so that if the action opens this same menu again, the outer
    // choice still wins.
    if (!lifetime.expired())
        m_selectedIndex = index;
}

} // namespace Quarx::GUI
