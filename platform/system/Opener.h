#pragma once

#include <functional>
#include <string>
#include <vector>

// Opens documents, folders and addresses on the user's desktop, with the applications that the system's desktop
// entries provide (`GetSystemDesktopEntries`): the command line is the entry's own, with the target as the one word
// that stands for its field code, never an option, and no shell takes part. An application is handed only a target of
// a kind that its entry registers: a browser an address of the schemes it names, a file browser a folder, a viewer a
// document of its types. A program, a script, a desktop entry or a file with a run bit is never opened, nor is an
// address of a scheme other than "http", "https" and "mailto", nor is an entry run that needs a terminal. Each call
// blocks until the program ends, but for half a second at most; it answers false when nothing started, or the program
// ended with an error in that time.
//
// A program starts only for the user's own input (`CUserAction`, UserAction.h): otherwise the call opens nothing and
// answers false.
namespace Quarx::Platform {

/// Why an opening starts nothing, when it is not for want of the user's own input.
enum class EOpenRefusal {
    kNone,
    kNoApplication, ///< no desktop entry of the system provides the application named, or opens such a target
    kNotRegistered, ///< the application's entry does not register the target's kind, or takes no target
    kProgram,       ///< the target is a program, a script, a desktop entry or a file with a run bit
    kScheme,        ///< the target is an address that is neither a web nor a mail address
    kMissing,       ///< the target is a file that is not there
};

struct SOpening {
    EOpenRefusal refusal = EOpenRefusal::kNone;
    /// The program's resolved path followed by its arguments; empty when refused.
    std::vector<std::string> commandLine;
};

/// [any] What opening the target with the application would start, or why nothing would. With no application the
/// target's default application opens it: the first that the user's and the system's "mimeapps.list" give for its
/// kind, else the first entry that registers it. An application is named by its entry's id ("org.example.Viewer",
/// with or without ".desktop") or by its program, as `FindInstalledProgram` finds it; with no target it starts alone.
SOpening PlanOpening(const std::string& application, const std::string& target);

/// [any] As `PlanOpening` for the folder that holds the item, with its default application.
SOpening PlanReveal(const std::string& path);

/// Opens the target with its default application.
bool OpenDocument(const std::string& target);

/// Opens the target with the named application, or starts it alone when the target is empty.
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
