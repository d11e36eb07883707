/*
 * Answers pop-up menus from a queue of steps and records each menu as text. A step either chooses
 * an item by its path of titles or lets the menu appear and posts a function that acts as the
 * user.
 */
#include "tests/support/gui/ScriptedMenus.h"

#include "tests/support/gui/User.h"

#include <gtest/gtest.h>

namespace Quarx::Testing {
namespace {

using Platform::CMenu;
using Platform::CMenuItem;

// True tells that the menu is dealt with; as no item was chosen, it counts as dismissed.
[[maybe_unused]] const CMenu::Responder kNoTestBlocksOnAMenu = CMenu::SetResponder([](CMenu&) { return true; });

// Follows one title a level: {"Skins", "Dark"} finds "Skins", then "Dark" in its sub-menu. A
// missing or disabled item on the way gives null, as does an empty path.
CMenuItem* FindItem(const CMenu* menu, const std::vector<std::string>& titles) {
    CMenuItem* item = nullptr;
    for (const std::string& title : titles) {
        if (!menu)
            return nullptr;
        const auto found = std::ranges::find(menu->GetItems(), title, &CMenuItem::GetTitle);
        if (found == menu->GetItems().end() || !(*found)->IsEnabled())
            return nullptr;
        item = found->Get();
        menu = item->GetSubmenu();
    }
    return item;
}

} // namespace

std::string Describe(const CMenu& menu) {
    std::string text;
    for (const auto& item : menu.GetItems()) {
        // The star goes inside the parentheses, so a checked, disabled item reads "(*Dark)".
        const std::string title = item->IsSeparator() ? "-" : (item->IsChecked() ? "*" : "") + item->GetTitle();
        text += text.empty() ? "" : ", ";
        text += item->IsEnabled() ? title : '(' + title + ')';
        if (item->GetSubmenu())
            text += " [" + Describe(*item->GetSubmenu()) + ']';
    }
    return text;
}

CScriptedMenus::CScriptedMenus() : m_previous(CMenu::SetResponder([this](CMenu& menu) { return Answer(menu); })) {
}

CScriptedMenus::~CScriptedMenus() {
    CMenu::SetResponder(m_previous);
}

bool CScriptedMenus::Answer(CMenu& menu) {
    m_shown.push_back(Describe(menu));
    if (m_answers.empty())
        return true;
    const Step step = std::move(m_answers.front());
    m_answers.pop_front();
    if (step.user) {
        // Posted before the menu opens, so that it runs from the loop while the menu is up.
        User::Later(step.user);
        return false;
    }
    CMenuItem* item = FindItem(&menu, step.titles);
    EXPECT_TRUE(item && item->Choose()) << testing::PrintToString(step.titles) << " is no choice in " << m_shown.back();
    return true;
}

} // namespace Quarx::Testing
