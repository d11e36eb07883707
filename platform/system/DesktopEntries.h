#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The applications that the system's desktop entries provide, and the command lines that they run. Only an entry in
// a place that the administrator alone can change counts (`IsSystemPlace`); one that a user, or a download, placed
// among the user's files never runs.
namespace Quarx::Platform {

inline constexpr std::size_t kMaxDesktopEntries = 10000; ///< entries looked at in one application folder
inline constexpr std::size_t kMaxDesktopEntrySize = std::size_t{64} << 10; ///< bytes of one desktop entry read

struct SDesktopEntry {
    std::string id;   ///< the file's name without ".desktop"
    std::string file; ///< resolved
    /// The words of its Exec line, unquoted; the program first. Field codes stand as written, but in quoted words,
    /// which take none.
    std::vector<std::string> command;
    std::vector<bool> quoted;       ///< for each word
    std::vector<std::string> types; ///< its MimeType list: the kinds of document and address that it opens
    bool terminal = false;          ///< runs in a terminal, which no opening here gives it
};

/// [any] The applications of the system's application folders ($XDG_DATA_DIRS, or /usr/local/share and /usr/share,
/// each with "applications"), in that order and by name within a folder: entries of type Application that are not
/// hidden and name a program to run. An id found in an earlier folder hides the later ones.
std::vector<SDesktopEntry> GetSystemDesktopEntries();

/// [any] The ids of the applications that the user's and the system's "mimeapps.list" files give first for the kind,
/// in their order of precedence.
std::vector<std::string> GetDefaultApplicationIds(const std::string& kind);

/// The entry's command line with `argument` in place of its field code for a file or an address, as one word; codes
/// without a value are dropped. Empty when the entry has an argument and takes none, or takes only files and the
/// argument is an address (`isAddress`).
std::vector<std::string> BuildCommandLine(const SDesktopEntry& entry, const std::string& argument, bool isAddress);

} // namespace Quarx::Platform
