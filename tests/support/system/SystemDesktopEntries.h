#pragma once

#include <optional>
#include <string>

namespace Quarx::Testing {

/// While one exists, the system's application folders are one of its own and then those of the system ($XDG_DATA_DIRS).
/// It lies in the system's run-time folder, which only the administrator can change, where the tests run as the
/// administrator (else in the build tree), and holds three applications whose program is /usr/bin/true, each with its
/// role as its first argument: a browser of http, https and mailto addresses, a file browser, and a viewer of PDF, text
/// and PNG documents.
class CSystemDesktopEntries {
public:
    static constexpr const char* kBrowser = "browser";
    static constexpr const char* kFileBrowser = "files";
    static constexpr const char* kViewer = "viewer";

    CSystemDesktopEntries();
    ~CSystemDesktopEntries();
    CSystemDesktopEntries(const CSystemDesktopEntries&) = delete;
    CSystemDesktopEntries& operator=(const CSystemDesktopEntries&) = delete;

    /// Adds an entry of that id, whose text follows the "[Desktop Entry]" line.
    void Add(const std::string& id, const std::string& keys) const;

private:
    std::string m_folder;
    std::optional<std::string> m_previous;
};

} // namespace Quarx::Testing
