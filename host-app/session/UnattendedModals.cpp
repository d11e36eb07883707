/*
 * Stands in for the user while an instance lives: its constructor makes it the responder for
 * alerts and file panels, and each request gets one printed line and an immediate answer.
 * m_answered records that this has happened.
 */
#include "host-app/session/UnattendedModals.h"

#include <algorithm>
#include <ostream>

namespace Quarx::HostApp {
namespace {

using namespace Platform;

/// A message for the user is one line of standard error.
std::string OnOneLine(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    return text;
}

} // namespace

CUnattendedModals::CUnattendedModals(std::ostream& errors)
    : m_errors(errors),
      m_previousAlerts(CAlert::SetResponder([this](const AlertContent& content) { return Answer(content); })),
      m_previousPanels(FilePanel::SetResponder([this](const FilePanelContent& content) { return Answer(content); })) {
}

// Puts back the responders found at construction, since the installed lambdas hold this object's
// address; nested instances must therefore end in reverse order.
CUnattendedModals::~CUnattendedModals() {
    CAlert::SetResponder(m_previousAlerts);
    FilePanel::SetResponder(m_previousPanels);
}

int CUnattendedModals::Answer(const AlertContent& content) {
    m_answered = true;
    m_errors << "orbalyn-host: the plug-in says, with nobody to answer: " << OnOneLine(content.message);
    if (!content.information.empty())
        m_errors << ": " << OnOneLine(content.information);
    m_errors << " [" << (content.buttons.empty() ? "OK" : content.buttons.front()) << "]" << std::endl;
    // Agrees with the printed label: with the buttons "Save" and "Cancel" the line ends in [Save]
    // and the first button is the answer.
    return content.buttons.empty() ? CAlert::kAcknowledged : CAlert::kFirstButton;
}

std::string CUnattendedModals::Answer(const FilePanelContent& content) {
    m_answered = true;
    m_errors << "orbalyn-host: the plug-in asks for a file, with nobody to choose one: " << OnOneLine(content.title)
             << " [Cancel]" << std::endl;
    return {};
}

} // namespace Quarx::HostApp
