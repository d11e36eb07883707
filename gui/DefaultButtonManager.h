#pragma once

#include "foundation/core/Connection.h"

#include <vector>

namespace Quarx::GUI {

class IButton;

/// [main] Decides which of a window's buttons Return presses: the one that last gained or lost the focus, or was named.
/// Buttons are borrowed; remove one before it is destroyed.
class CDefaultButtonManager {
public:
    CDefaultButtonManager() = default;
    virtual ~CDefaultButtonManager() = default;
    CDefaultButtonManager(const CDefaultButtonManager&) = delete;
    CDefaultButtonManager& operator=(const CDefaultButtonManager&) = delete;

    /// Adding a button twice takes two removals.
    void AddButton(IButton* button);
    /// Both forget the default button, if it is affected, without telling it.
    void RemoveButton(IButton* button);
    void Clear();

    /// Adds the button if need be. Null forgets the default button without telling it.
    void SetDefaultButton(IButton* button);
    IButton* GetDefaultButton() const { return m_defaultButton; }

private:
    struct Registration {
        IButton* button;
        Core::CConnection focusConnection;
    };

    std::vector<Registration>::iterator Find(const IButton* button);

    IButton* m_defaultButton = nullptr;
    std::vector<Registration> m_registrations;
};

} // namespace Quarx::GUI
