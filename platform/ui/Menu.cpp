/*
 * Keeps menus as plain lists of items and turns a pick into a message to the item's target. PopUp
 * first offers the menu to a process-wide responder, then has a CMenuTracker run it, and calls
 * Choose on the item that comes back. Items are reference counted, so one taken out of its menu
 * lives on while something else retains it.
 */
#include "platform/ui/Menu.h"

#include "platform/system/UserAction.h"
#include "platform/ui/Window.h"
#include "platform/ui/gtk/MenuTracker.h"
#include "platform/ui/runtime/NativeClass.h"

#include <gtk/gtk.h>

namespace Quarx::Platform {
namespace {

// Never deleted, so it stays usable while other statics are being destroyed.
CMenu::Responder& GetResponder() {
    static auto* const responder = new CMenu::Responder;
    return *responder;
}

} // namespace

QUARX_PLAIN_NATIVE_CLASS(CMenuItem, "NSMenuItem", CObject);

CMenuItem::CMenuItem() = default;
CMenuItem::~CMenuItem() = default;

TRef<CMenuItem> CMenuItem::Create(std::string_view title, std::string_view keyEquivalent) {
    auto item = Make<CMenuItem>();
    item->m_title = title;
    item->m_keyEquivalent = keyEquivalent;
    return item;
}

TRef<CMenuItem> CMenuItem::CreateSeparator() {
    auto item = Make<CMenuItem>();
    item->m_separator = true;
    return item;
}

void CMenuItem::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_widget)
        gtk_widget_set_sensitive(m_widget, enabled);
}

void CMenuItem::SetSubmenu(CMenu* submenu) {
    m_submenu = submenu;
}

void CMenuItem::SetAction(CObject* target, ObjectMessage action) {
    m_target = target;
    m_action = action.selector;
}

bool CMenuItem::Choose() {
    // An action set on an item with a submenu is never sent.
    if (!m_enabled || m_separator || m_submenu)
        return false;
    const TRef<CMenuItem> keepAlive(this);
    const CUserAction user;
    // The action may call SetAction on this very item, so the target and the selector's characters
    // are held here until Send returns.
    const TRef<CObject> target = m_target;
    const std::string action = m_action;
    ObjectMessage{action.c_str()}.Send(target.Get(), this);
    return true;
}

CMenu::Responder CMenu::SetResponder(Responder responder) {
    return std::exchange(GetResponder(), std::move(responder));
}

CClass* CMenu::StaticClass() {
    static CClass* const menuClass = TNativeClass<CMenu>("NSMenu", CObject::StaticClass())
                                         .Bind<&CMenu::GetIndexOf>(Messages::kIndexOfItem)
                                         .Register();
    return menuClass;
}

CMenuItem* CMenu::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[index].Get() : nullptr;
}

int CMenu::GetIndexOf(CObject* item) const {
    const auto found = std::find(m_items.begin(), m_items.end(), As<CMenuItem>(item));
    return found == m_items.end() ? kNoItem : static_cast<int>(found - m_items.begin());
}

void CMenu::InsertItem(CMenuItem& item, int index) {
    // With three items, index 9 becomes 3 and appends, and -1 becomes 0.
    m_items.emplace(m_items.begin() + std::clamp(index, 0, GetItemCount()), &item);
}

void CMenu::RemoveItem(int index) {
    if (GetItem(index))
        m_items.erase(m_items.begin() + index);
}

void CMenu::PopUp(CView* view, const UIRect& rect, EPlacement placement, int highlighted) {
    const TRef<CMenu> keepAlive(this);
    // Copied, so that a responder may call SetResponder while it runs. It comes before the window
    // checks, so it also serves a menu without a view.
    if (const Responder responder = GetResponder(); responder && responder(*this))
        return;
    const TRef<CWindow> window(view ? view->GetWindow() : nullptr);
    if (!window || !window->IsVisible() || m_items.empty())
        return;
    // The tracker is a temporary, gone before the action runs.
    const TRef<CMenuItem> picked =
        CMenuTracker(*this).Run(*window, view->ConvertToWindow(rect), placement, GetItem(highlighted));
    if (picked)
        picked->Choose();
}

} // namespace Quarx::Platform
