#pragma once

#include "host-app/session/Editors.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/FilePanel.h"
#include "platform/ui/Menu.h"

#include <iosfwd>

namespace Quarx::HostApp {

/// [main] While it exists, nobody is taken to be at the display: each alert goes to `errors` and takes its default
/// answer (its first button), and each file panel is cancelled, as a user who pressed Return or Escape would; a pop-up
/// menu is not shown and nothing is chosen from it, and any other window that waits for its user is closed at once,
/// with what it would answer to Escape. Each is one line of `errors`.
class CUnattendedModals final : public IUnattendedModals {
public:
    explicit CUnattendedModals(std::ostream& errors);
    ~CUnattendedModals() override;
    CUnattendedModals(const CUnattendedModals&) = delete;
    CUnattendedModals& operator=(const CUnattendedModals&) = delete;

    /// Whether anything modal came up.
    bool HasAnswered() const override { return m_answered; }

private:
    int Answer(const Platform::AlertContent& content);
    std::string Answer(const Platform::FilePanelContent& content);
    bool Answer(Platform::CMenu& menu);
    bool Answer(Platform::CWindow& window);

    std::ostream& m_errors;
    bool m_answered = false;
    Platform::CAlert::Responder m_previousAlerts;
    Platform::FilePanel::Responder m_previousPanels;
    Platform::CMenu::Responder m_previousMenus;
    Platform::CApplication::ModalResponder m_previousWindows;
};

} // namespace Quarx::HostApp
