#pragma once

#include "platform/ui/Menu.h"

#include <deque>

namespace Quarx::Testing {

/// A menu's tree in one line, such as "Load, (Save), -, Skins [*Dark, Light]": a disabled item is in parentheses and a
/// checked one has a star.
std::string Describe(const Platform::CMenu& menu);

/// While one exists it answers every pop-up menu and drop-down list in the user's place and records it. Without a
/// scripted answer the menu is dismissed. The same happens, unrecorded, in a program that has no script.
class CScriptedMenus {
public:
    CScriptedMenus();
    ~CScriptedMenus();
    CScriptedMenus(const CScriptedMenus&) = delete;
    CScriptedMenus& operator=(const CScriptedMenus&) = delete;

    /// Scripts the next menu: the titles lead through its sub-menus to the item that is chosen. The test fails when
    /// there is no such item, or it cannot be chosen.
    void Choose(std::vector<std::string> titles) { m_answers.push_back({std::move(titles), {}}); }
    /// Scripts the next menu: it really appears, and the function then acts as the user who closes it.
    void LetAppear(std::function<void()> user) { m_answers.push_back({{}, std::move(user)}); }

    /// As `Describe` gives them.
    const std::vector<std::string>& GetShown() const { return m_shown; }

private:
    struct Step {
        std::vector<std::string> titles;
        std::function<void()> user;
    };

    bool Answer(Platform::CMenu& menu);

    Platform::CMenu::Responder m_previous;
    std::deque<Step> m_answers;
    std::vector<std::string> m_shown;
};

} // namespace Quarx::Testing
