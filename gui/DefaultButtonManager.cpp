/*
 * Each registration pairs a borrowed button with a connection to its focus event, and that event
 * leads back into SetDefaultButton, which moves the default state from the previous button to the
 * new one.
 */
#include "gui/DefaultButtonManager.h"

#include "gui/ButtonInterface.h"

#include <algorithm>

namespace Quarx::GUI {

void CDefaultButtonManager::AddButton(IButton* button) {
    if (button)
        m_registrations.push_back(
            {button, {button->GetFocusChangedEvent(), [this, button] { SetDefaultButton(button); }}});
}

void CDefaultButtonManager::RemoveButton(IButton* button) {
    if (const auto found = Find(button); found != m_registrations.end())
        m_registrations.erase(found);
    if (m_defaultButton == button)
        m_defaultButton = nullptr;
}

void CDefaultButtonManager::Clear() {
    m_registrations.clear();
    m_defaultButton = nullptr;
}

void CDefaultButtonManager::SetDefaultButton(IButton* button) {
    // The new choice is stored before either button is told, so GetDefaultButton already answers
    // the new one when it is called from within SetDefault.
    IButton* previous = std::exchange(m_defaultButton, button);
    if (!button)
        return;
    if (Find(button) == m_registrations.end())
        AddButton(button);
    if (previous)
        previous->SetDefault(false);
    button->SetDefault(true);
}

auto CDefaultButtonManager::Find(const IButton* button) -> std::vector<Registration>::iterator {
    return std::ranges::find(m_registrations, button, &Registration::button);
}

} // namespace Quarx::GUI
