/*
 * The constructor makes a folder of its own, writes three entries into it and puts it first in
 * XDG_DATA_DIRS. The destructor restores the variable and removes the folder. The variable belongs
 * to the whole process, so two objects have to be destroyed in the reverse order of their making.
 */
#include "tests/support/system/SystemDesktopEntries.h"

#include "tests/support/main/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace Quarx::Testing {

namespace {

/// The system's run-time folder, which only the administrator can change: the build tree may lie in a folder that
/// everybody may write, such as a clone in the temporary folder, whose applications count as nobody's.
constexpr const char* kAdministratorsFolder = "/run";

} // namespace

CSystemDesktopEntries::CSystemDesktopEntries() {
    const bool administrators = access(kAdministratorsFolder, W_OK) == 0;
    std::string pattern = administrators ? std::string(kAdministratorsFolder) + "/quarx-desktop-entries-XXXXXX"
                                         : BuildPath("desktop-entries-XXXXXX");
    // mkdtemp replaces the six X in the string itself, so the pattern holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("The folder of desktop entries cannot be made");
    m_folder = pattern;
    // mkdtemp makes a folder that its owner alone can enter. This opens it to reading by others
    // (0755), while writing stays with the owner.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
    std::filesystem::create_directory(m_folder + "/applications");
    Add("quarx-test-browser", "Exec=/usr/bin/true browser %u\n"
                              "MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;\n");
    Add("quarx-test-files", "Exec=/usr/bin/true files %U\nMimeType=inode/directory;\n");
    Add("quarx-test-viewer", "Exec=/usr/bin/true viewer %f\nMimeType=application/pdf;text/plain;image/png;\n");
    // Left empty when the variable is not set, so that the destructor can tell an unset variable
    // from one set to an empty text.
    if (const char* previous = std::getenv("XDG_DATA_DIRS"))
        m_previous = previous;
    setenv("XDG_DATA_DIRS", (m_folder + ":/usr/local/share:/usr/share").c_str(), 1);
}

CSystemDesktopEntries::~CSystemDesktopEntries() {
    if (m_previous)
        setenv("XDG_DATA_DIRS", m_previous->c_str(), 1);
    else
        unsetenv("XDG_DATA_DIRS");
    std::error_code error;
    // The overload with an error code does not throw on a failed removal, since an exception
    // leaving a destructor would end the program.
    std::filesystem::remove_all(m_folder, error);
}

void CSystemDesktopEntries::Add(const std::string& id, const std::string& keys) const {
    WriteFile(m_folder + "/applications/" + id + ".desktop",
              "[Desktop Entry]\nType=Application\nName=" + id + "\n" + keys);
}

} // namespace Quarx::Testing
