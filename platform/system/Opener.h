#pragma once

#include <functional>
#include <string>
#include <vector>

// Opens documents, folders and addresses on the user's desktop. No shell takes part: the target is always exactly one
// argument, and never an option. Each call blocks until the program ends, but for half a second at most; it answers
// false when the program could not be started or ended with an error in that time.
namespace Quarx::Platform {

/// Opens the target with its default application.
bool OpenDocument(const std::string& target);

/// Starts the named program, with the target unless that is empty.
bool OpenDocumentWith(const std::string& application, const std::string& target);

/// Opens the folder that holds the item in the file browser.
bool RevealDocument(const std::string& path);

/// Seam for tests: while one exists, the launcher is called in place of starting a program.
class CLauncherOverride {
public:
    /// Receives the program's name followed by its arguments, on the thread that opens.
    using Launcher = std::function<bool(const std::vector<std::string>& commandLine)>;

    explicit CLauncherOverride(Launcher launcher);
    ~CLauncherOverride();
    CLauncherOverride(const CLauncherOverride&) = delete;
    CLauncherOverride& operator=(const CLauncherOverride&) = delete;

private:
    Launcher m_launcher;
    const Launcher* m_previous;
};

} // namespace Quarx::Platform
