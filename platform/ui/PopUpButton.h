#pragma once

#include "platform/ui/Menu.h"
#include "platform/ui/ToolkitView.h"

namespace Quarx::Platform {

/// [main] A button that shows one item of its menu, and opens the menu when it is clicked. An item that the user picks
/// is chosen like any menu item; it is up to its target to select it.
class CPopUpButton : public CToolkitView {
public:
    static CClass* StaticClass();

    CPopUpButton();

    /// For reading: items come and go through the button.
    CMenu& GetMenu() const { return *m_menu; }
    /// The first item becomes the selected one, here and when the selected item is removed.
    void InsertItem(CMenuItem& item, int index);
    void RemoveItem(int index);
    void RemoveAllItems();

    /// An index outside the range selects nothing.
    void SelectItem(int index);
    int GetSelectedIndex() const { return m_menu->GetIndexOf(m_selected.Get()); }

    /// Opens the menu, unless the button is disabled.
    void PerformClick(CObject* sender = nullptr);

protected:
    void OnEvent(ObjectMessage message, CEvent& event) override;

private:
    TRef<CMenu> m_menu = Make<CMenu>();
    TRef<CMenuItem> m_selected;
    _GtkWidget* m_label = nullptr;
};

} // namespace Quarx::Platform
