#pragma once

#include "foundation/geometry/Geometry.h"
#include "gui/menus/MenuInterface.h"
#include "platform/ui/runtime/Object.h"

namespace Quarx::GUI {

class IWidget;

/// Owns a native menu. An action that it runs may empty or delete it.
class CMenuBase : public virtual IMenu {
public:
    ~CMenuBase() override;
    CMenuBase(const CMenuBase&) = delete;
    CMenuBase& operator=(const CMenuBase&) = delete;

    const char* GetTitle() const override;
    int AddActionItem(DataModel::Objects::IConstAction* action, bool owned,
                      const char* keyEquivalent = nullptr) override;
    int AddItem(const char* title, const char* keyEquivalent = nullptr) override;
    int AddSeparator() override;
    int AddSubMenu(IMenu* subMenu, bool owned) override;
    void RemoveAllItems(bool recursive) override;
    void DisconnectItems(bool recursive) override;
    void SetItemChecked(int index, bool checked) override;
    void SetItemEnabled(int index, bool enabled) override;
    Core::IEventProvider& GetItemSelectedEvent() const override { return m_itemSelectedEvent; }
    NativeMenuHandle GetNativeMenu() const override { return m_nativeMenu.Get(); }

protected:
    explicit CMenuBase(const char* title);

    /// An item of this very menu was chosen. Precedes the item-selected event.
    virtual void OnItemSelected(int index) = 0;
    /// Nothing happens for an item without an action.
    void RunActionOf(int index);
    Core::CLifetime::Watcher WatchLifetime() const { return m_itemSelectedEvent.WatchLifetime(); }

private:
    struct CItemData;

    void HandleChoice(int index);

    mutable Core::CEventProvider m_itemSelectedEvent;
    Core::TArgCommand<CMenuBase, int> m_itemCommand{this, &CMenuBase::HandleChoice};
    Platform::TRef<Platform::CMenu> m_nativeMenu;
    Platform::TRef<Platform::CObject> m_itemTarget;
    /// One for each native item.
    std::vector<CItemData> m_items;
};

/// A titled menu, to be put into another.
class CMenu : public CMenuBase {
public:
    explicit CMenu(const char* title) : CMenuBase(title) {}

protected:
    void OnItemSelected(int index) override { RunActionOf(index); }
};

/// A context menu.
class CPopupMenu : public CMenuBase {
public:
    CPopupMenu() : CMenuBase(nullptr) {}

    /// Opens the menu at a point of the screen and returns when it has closed and the chosen action has run.
    /// Answers the index of the chosen item; `kNoItem` for none, for one in a sub-menu, or when it deleted this menu.
    virtual int Popup(IWidget* widget, const Core::C2DPoint& screenPoint);
    virtual int PopupAtView(NativeViewHandle view, const Core::C2DPoint& screenPoint);

protected:
    void OnItemSelected(int index) override;

private:
    int m_selectedIndex = kNoItem;
};

} // namespace Quarx::GUI
