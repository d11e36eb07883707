#pragma once

#include "foundation/core/Command.h"
#include "foundation/core/Interfaces.h"
#include "gui/SystemObject.h"
#include "gui/menus/Menu.h"

namespace Quarx::AppEngine {

/// [main] The menu of a POPUP_MENU, and the widget that it pops up over: the one that encloses the element. The skin
/// model owns it.
class CPopupMenuWidget : public virtual GUI::IChildCreate, public virtual Core::IDisconnect {
public:
    CPopupMenuWidget();

    // Each makes its argument the owner in place of the one before.
    bool CreateForLightWidget(GUI::ILightWidget& parent) override;
    bool CreateForWidget(GUI::IWidget& parent) override;
    bool CreateForWindow(GUI::IWindow& parent) override;

    /// The items stop following their actions.
    void Disconnect() override;

    /// Shows the menu at the mouse, modally, and returns once the chosen item's action has run. Without an owner it
    /// does nothing.
    void Popup();

    GUI::CPopupMenu& GetMenu() { return m_menu; }
    Core::ICommand& GetPopupCommand() { return m_popupCommand; }

private:
    struct SOwner {
        GUI::ILightWidget* lightWidget = nullptr;
        GUI::IWidget* widget = nullptr;
        GUI::IWindow* window = nullptr;
    };

    GUI::IWidget* GetOwnerWidget() const;

    GUI::CPopupMenu m_menu;
    SOwner m_owner;
    Core::TCommand<CPopupMenuWidget> m_popupCommand;
};

} // namespace Quarx::AppEngine
