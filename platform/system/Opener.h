#pragma once

#include <functional>
#include <string>
#include <vector>

// Opens documents, folders and addresses on the user's desktop. No shell takes part: the target is always exactly one
// argument, and never an option. Each call blocks until the program ends, but for half a second at most; it answers
// false when the program could not be started or ended with an error in that time.
//
// A program starts only for the user's own input: on a thread while it handles a click, a key or a menu choice of the
// user's (`CUserAction`). A timer, a script run by one, or a process with nobody at the display opens nothing, and
// the call answers false.
namespace Quarx::Platform {

/// [main] Marks what runs on this thread while it exists as done for the user's own input. The layer that delivers
/// the display's input makes one for each event; a nested run of the loop lifts it until the run ends, so that a
/// timer firing within a click's modal window counts as the timer it is.
class CUserAction {
public:
    CUserAction();
    ~CUserAction();
    CUserAction(const CUserAction&) = delete;
    CUserAction& operator=(const CUserAction&) = delete;

    /// [any] Whether this thread is handling the user's input.
    static bool IsUnderway();

    /// [main] While it exists, this thread handles no input of the user's, whatever scopes lie outside it.
    class CPause {
    public:
        CPause();
        ~CPause();
        CPause(const CPause&) = delete;
        CPause& operator=(const CPause&) = delete;

    private:
        int m_outer;
    };
};

/// Opens the target with its default application.
bool OpenDocument(const std::string& target);

/// Starts the named program, with the target unless that is empty. Only an installed program starts
/// (`FindInstalledProgram`), by its resolved path; for any other the call answers false.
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
