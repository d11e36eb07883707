#pragma once

#include "datamodel/actions/Action.h"
#include "gui/menus/Menu.h"

namespace Quarx::Audio::Plugin {

/// Adds an item that runs the function, and answers its index.
inline int AddCommandItem(GUI::IMenu& menu, const char* label, std::function<void()> run, bool enabled = true) {
    auto* action = new DataModel::Objects::CAction(label, std::move(run));
    action->Enable(enabled);
    return menu.AddActionItem(action, true);
}

/// The new menu belongs to its parent.
inline GUI::IMenu& AddSubMenu(GUI::IMenu& parent, const char* title) {
    auto* menu = new GUI::CMenu(title);
    parent.AddSubMenu(menu, true);
    return *menu;
}

} // namespace Quarx::Audio::Plugin
