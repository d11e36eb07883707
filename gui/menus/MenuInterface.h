#pragma once

#include "foundation/core/EventProvider.h"
#include "gui/NativeHandles.h"

namespace Quarx::DataModel::Objects {
class IConstAction;
}

namespace Quarx::GUI {

/// [main] A list of items, which are only appended or all removed: each `Add` answers an index that the item keeps.
/// Texts are UTF-8 and may be null.
class IMenu {
public:
    static constexpr int kNoItem = -1;

    virtual ~IMenu() = default;

    virtual const char* GetTitle() const = 0;

    /// The item takes the action's present name, follows its enabled state and runs it. A null action adds nothing.
    virtual int AddActionItem(DataModel::Objects::IConstAction* action, bool owned,
                              const char* keyEquivalent = nullptr) = 0;
    virtual int AddItem(const char* title, const char* keyEquivalent = nullptr) = 0;
    virtual int AddSeparator() = 0;
    /// The item takes the sub-menu's title. A null sub-menu adds nothing.
    virtual int AddSubMenu(IMenu* subMenu, bool owned) = 0;

    /// Deletes the owned actions and sub-menus. `recursive` empties the sub-menus first.
    virtual void RemoveAllItems(bool recursive) = 0;
    /// The items stop following their actions and sub-menus. An action item that is chosen still runs its action.
    virtual void DisconnectItems(bool recursive) = 0;

    /// Both ignore an index outside the menu.
    virtual void SetItemChecked(int index, bool checked) = 0;
    virtual void SetItemEnabled(int index, bool enabled) = 0;

    /// Fired after an item of this menu or of one below it was chosen, and its action has run.
    virtual Core::IEventProvider& GetItemSelectedEvent() const = 0;
    virtual NativeMenuHandle GetNativeMenu() const = 0;
};

} // namespace Quarx::GUI
