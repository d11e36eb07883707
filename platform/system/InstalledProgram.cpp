/*
 * Turns a program's name into a resolved path, or into nothing when it fails the tests. Names
 * without a slash are tried in the PATH folders that pass `IsSystemPlace`, then among the desktop
 * entries' absolute programs; absolute paths are tested directly. Each candidate goes through
 * `Accept`, which resolves links first and judges only the result, so a link in a system folder
 * cannot vouch for a file elsewhere.
 */
#include "platform/system/InstalledProgram.h"

#include "platform/system/DesktopEntries.h"
#include "platform/system/UserFolders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Quarx::Platform {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;

constexpr uid_t kAdministrator = 0;

std::optional<fs::path> Resolve(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    return error ? std::nullopt : std::optional(resolved);
}

// Compares whole path components, not characters: /home/ab is not inside /home/a, while /home/a/x
// and /home/a itself are. The outer path must be used up for a match.
bool IsSameOrInside(const fs::path& inner, const fs::path& outer) {
    return std::ranges::mismatch(outer, inner).in1 == outer.end();
}

/// Whether the resolved path and each folder above it are the administrator's alone.
bool IsAdministratorsOnly(const fs::path& resolved) {
    // For /usr/bin/x this checks /usr/bin/x, /usr/bin, /usr and /. The upper folders matter
    // because whoever can write to one can rename what lies below it and put something else there.
    for (fs::path at = resolved;; at = at.parent_path()) {
        struct stat status {};
        if (lstat(at.c_str(), &status) != 0 || status.st_uid != kAdministrator ||
            (status.st_mode & (S_IWGRP | S_IWOTH)))
            return false;
        if (at == at.root_path())
            return true;
    }
}

bool IsAmongUsersFiles(const fs::path& resolved) {
    for (const EUserFolder kind :
         {EUserFolder::kHome, EUserFolder::kDocuments, EUserFolder::kData, EUserFolder::kTemporary}) {
        // The folder is resolved like the path it is compared with; otherwise a home reached
        // through a link would not match.
        const std::string folder = GetUserFolder(kind);
        const std::optional<fs::path> user = folder.empty() ? std::nullopt : Resolve(folder);
        if (user && IsSameOrInside(resolved, *user))
            return true;
    }
    return false;
}

bool IsExecutableFile(const fs::path& resolved) {
    struct stat status {};
    return stat(resolved.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(resolved.c_str(), X_OK) == 0;
}

/// The folders of PATH that the administrator alone can change, resolved.
Paths GetSystemPathFolders() {
    Paths folders;
    for (const fs::path& folder : SplitFolderList(std::getenv("PATH"))) {
        if (const std::optional<fs::path> resolved = Resolve(folder); resolved && IsSystemPlace(*resolved))
            folders.push_back(*resolved);
    }
    return folders;
}

/// The programs that the system's desktop entries start, as they name them.
std::vector<std::string> GetDesktopEntryPrograms() {
    std::vector<std::string> programs;
    // Taking the first word relies on `GetSystemDesktopEntries` leaving out entries that name no
    // program.
    for (const SDesktopEntry& entry : GetSystemDesktopEntries())
        programs.push_back(entry.command.front());
    return programs;
}

bool IsNamedByDesktopEntry(const fs::path& resolved, const Paths& pathFolders) {
    for (const std::string& program : GetDesktopEntryPrograms()) {
        // A program that does not resolve gives an empty optional, which equals no path.
        if (program.starts_with('/') && Resolve(program) == resolved)
            return true;
        // A bare name matches in any of the folders, not just the first that has it. A relative
        // path with a slash matches nothing.
        if (!program.empty() && program.find('/') == std::string::npos) {
            for (const fs::path& folder : pathFolders) {
                if (Resolve(folder / program) == resolved)
                    return true;
            }
        }
    }
    return false;
}

/// The candidate, resolved, when it is an installed program.
std::optional<fs::path> Accept(const fs::path& candidate, bool onPath, const Paths& pathFolders) {
    const std::optional<fs::path> resolved = Resolve(candidate);
    if (!resolved || !IsExecutableFile(*resolved) || !IsSystemPlace(*resolved))
        return std::nullopt;
    // The desktop entries are read only when PATH has not settled the matter.
    if (onPath || IsNamedByDesktopEntry(*resolved, pathFolders))
        return resolved;
    return std::nullopt;
}

} // namespace

std::vector<fs::path> SplitFolderList(const char* list, const char* fallback) {
    std::vector<fs::path> folders;
    std::string_view rest = list && *list ? list : fallback;
    while (!rest.empty()) {
        // A last part without ":" ends at the end of the text, and the step past the separator is
        // capped there too. "/usr/bin::bin:/bin" gives /usr/bin and /bin: the empty and the
        // relative part are dropped.
        const size_t end = std::min(rest.find(':'), rest.size());
        if (rest.substr(0, end).starts_with('/'))
            folders.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return folders;
}

bool IsSystemPlace(const fs::path& resolved) {
    return IsAdministratorsOnly(resolved) && !IsAmongUsersFiles(resolved);
}

std::string FindInstalledProgram(const std::string& name) {
    if (name.empty())
        return {};
    const Paths pathFolders = GetSystemPathFolders();
    if (name.find('/') != std::string::npos) {
        const fs::path program = name;
        if (!program.is_absolute())
            return {};
        // Takes the folder of the path as given, before the program's own link is followed:
        // /usr/bin/x linking to /opt/x/run counts as on PATH when /usr/bin does.
        const std::optional<fs::path> folder = Resolve(program.parent_path());
        const bool onPath = folder && std::ranges::find(pathFolders, *folder) != pathFolders.end();
        const std::optional<fs::path> accepted = Accept(program, onPath, pathFolders);
        return accepted ? accepted->string() : "";
    }
    // A refused candidate does not end the search; a later folder may hold an acceptable one.
    for (const fs::path& folder : pathFolders) {
        if (const std::optional<fs::path> accepted = Accept(folder / name, true, pathFolders))
            return accepted->string();
    }
    // Reaches programs outside PATH by their file name: "run" finds an entry that starts
    // /opt/x/run.
    for (const std::string& program : GetDesktopEntryPrograms()) {
        if (program.starts_with('/') && fs::path(program).filename() == name) {
            if (const std::optional<fs::path> accepted = Accept(program, false, pathFolders))
                return accepted->string();
        }
    }
    return {};
}

} // namespace Quarx::Platform
