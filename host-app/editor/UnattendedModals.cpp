/*
 * Answers alerts, file panels, menus and waiting windows when no user is present. The constructor
 * installs a responder for each kind and keeps the one it replaces, which the destructor puts
 * back. In between, each modal that comes up lands in one of the `Answer` overloads, which notes
 * that something was answered, writes a line and returns the answer at once.
 */
#include "host-app/editor/UnattendedModals.h"

#include "platform/system/ControlCharacters.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <ostream>

namespace Quarx::HostApp {
namespace {

using namespace Platform;

/// A message for the user is one line of standard error, and the plug-in's texts in it cannot steer the terminal.
std::string OnOneLine(std::string text) {
    // Line breaks become spaces first, so the escaping that follows never meets one.
    std::ranges::replace(text, '\n', ' ');
    return Platform::EscapeControlCharacters(text);
}

/// The titles of the items, a separator as "-".
std::string DescribeItems(const CMenu& menu) {
    // A menu of Open, a separator and Close gives "Open, -, Close"; one without items gives an
    // empty string.
    std::string items;
    for (const TRef<CMenuItem>& item : menu.GetItems())
        items += (items.empty() ? "" : ", ") + (item->IsSeparator() ? std::string("-") : OnOneLine(item->GetTitle()));
    return items;
}

} // namespace

// Each `SetResponder` hands back the responder that it replaces. The lambdas hold `this`, so the
// object must stay where it is until the destructor has taken them out. Two of these objects must
// be destroyed in the reverse order of their making, or the later one would put back a responder
// whose object is gone.
CUnattendedModals::CUnattendedModals(std::ostream& errors)
    : m_errors(errors),
      m_previousAlerts(CAlert::SetResponder([this](const AlertContent& content) { return Answer(content); })),
      m_previousPanels(FilePanel::SetResponder([this](const FilePanelContent& content) { return Answer(content); })),
      m_previousMenus(CMenu::SetResponder([this](CMenu& menu) { return Answer(menu); })),
      m_previousWindows(CApplication::SetModalResponder([this](CWindow& window) { return Answer(window); })) {
}

CUnattendedModals::~CUnattendedModals() {
    CAlert::SetResponder(m_previousAlerts);
    FilePanel::SetResponder(m_previousPanels);
    CMenu::SetResponder(m_previousMenus);
    CApplication::SetModalResponder(m_previousWindows);
}

int CUnattendedModals::Answer(const AlertContent& content) {
    m_answered = true;
    m_errors << "orbalyn-host: the plug-in says, with nobody to answer: " << OnOneLine(content.message);
    if (!content.information.empty())
        m_errors << ": " << OnOneLine(content.information);
    m_errors << " [" << (content.buttons.empty() ? "OK" : content.buttons.front()) << "]" << std::endl;
    // An alert that names no buttons has no first one to press, so it gets the plain
    // acknowledgement.
    return content.buttons.empty() ? CAlert::kAcknowledged : CAlert::kFirstButton;
}

std::string CUnattendedModals::Answer(const FilePanelContent& content) {
    m_answered = true;
    m_errors << "orbalyn-host: the plug-in asks for a file, with nobody to choose one: " << OnOneLine(content.title)
             << " [Cancel]" << std::endl;
    // The empty path is the answer of a cancelled panel.
    return {};
}

bool CUnattendedModals::Answer(CMenu& menu) {
    m_answered = true;
    m_errors << "orbalyn-host: the plug-in opens a menu, with nobody to choose from it: " << DescribeItems(menu)
             << " [nothing chosen]" << std::endl;
    // The menu is only read for its titles; no item of it is marked or run.
    return true;
}

bool CUnattendedModals::Answer(CWindow& window) {
    m_answered = true;
    m_errors << "orbalyn-host: the plug-in opens a window that waits, with nobody to answer it: "
             << OnOneLine(window.GetTitle()) << " [Escape]" << std::endl;
    return true;
}

} // namespace Quarx::HostApp
