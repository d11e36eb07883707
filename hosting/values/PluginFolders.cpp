/*
 * Works out the folders that plug-ins are looked for in, and answers whether a path lies in them
 * or was chosen by the user. Folder lists are gathered as normalized text without duplicates,
 * whereas the checks resolve links on both sides and compare real locations. Each check covers two
 * paths, that of the plug-in and that of the code it leads to. The user's choices are kept for the
 * whole process behind one lock.
 */
#include "hosting/values/PluginFolders.h"

#include "foundation/system/FilePath.h"
#include "foundation/system/Files.h"
#include "platform/system/Bundle.h"
#include "platform/system/ControlCharacters.h"
#include "platform/system/UserFolders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

namespace Quarx::Audio::PluginHost {
namespace {

constexpr std::string_view kInHome = "~/";

// Gives one spelling to folders that differ only in such things as a trailing separator, so that
// `Add` recognises duplicates.
std::string Normalized(const std::string& folder) {
    System::CFilePath path(folder.c_str());
    path.Normalize();
    path.RemoveTrailingSeparators();
    return path.c_str();
}

void Add(std::vector<std::string>& folders, const std::string& folder) {
    // Drops empty and relative entries, whose meaning would depend on the working directory. The
    // others keep the order in which they first came.
    if (!folder.starts_with('/'))
        return;
    std::string normalized = Normalized(folder);
    if (std::ranges::find(folders, normalized) == folders.end())
        folders.push_back(std::move(normalized));
}

void AddList(std::vector<std::string>& folders, std::string_view list) {
    // "/a::/b" yields "/a", an empty piece that `Add` drops, and "/b". The last piece ends at the
    // list's size, 6, which moves `start` to 7 and ends the loop.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        Add(folders, std::string(list.substr(start, end - start)));
        start = end + 1;
    }
}

/// The path with every link, "." and ".." resolved, as far as it exists; empty when it cannot be resolved.
std::filesystem::path Resolved(const std::string& path) {
    // With the error code, a failed lookup gives an empty path instead of an exception; the checks
    // below count an empty path as no match.
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path() : resolved;
}

/// The shared object that loading the plug-in at the path would open, resolved as the path is: a bundle in a plug-in
/// folder may hold a link that leads out of it, anywhere on the way to its module. Without a module, the path itself,
/// since there is no code to run.
std::filesystem::path ResolvedCode(const std::string& path) {
    const std::unique_ptr<Platform::CBundle, Platform::SBundleReleaser> bundle(Platform::CBundle::Create(path));
    const std::string module = bundle ? bundle->GetExecutablePath() : std::string();
    return Resolved(module.empty() ? path : module);
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Compares whole path elements, not text, so "/usr/lib/vst3/x.so" is not inside
    // "/usr/lib/vst". For the folder "/a/b/" and the path "/a/b/c", the mismatch is the folder's
    // empty last element against "c", which counts as inside. The folder itself does not.
    auto [inFolder, inPath] = std::ranges::mismatch(folder, path);
    // A folder path that ends with a separator has an empty last element.
    const bool folderEnds = inFolder == folder.end() || (std::next(inFolder) == folder.end() && inFolder->empty());
    return folderEnds && inPath != path.end() && !inPath->empty();
}

/// Each chosen file with the shared object that it led to.
struct SChosenPlugins {
    std::mutex lock;
    std::set<std::pair<std::filesystem::path, std::filesystem::path>> paths;
};

SChosenPlugins& GetChosenPlugins() {
    static SChosenPlugins chosen;
    return chosen;
}

} // namespace

void RememberChosenPlugin(const std::string& path) {
    // The disk is consulted before the lock is taken, so slow file access does not hold up other
    // threads.
    const std::filesystem::path resolved = Resolved(path);
    const std::filesystem::path code = ResolvedCode(path);
    if (resolved.empty() || code.empty())
        return;
    SChosenPlugins& chosen = GetChosenPlugins();
    const std::lock_guard lock(chosen.lock);
    chosen.paths.emplace(resolved, code);
}

bool IsChosenPlugin(const std::string& path) {
    const std::filesystem::path resolved = Resolved(path);
    const std::filesystem::path code = ResolvedCode(path);
    SChosenPlugins& chosen = GetChosenPlugins();
    const std::lock_guard lock(chosen.lock);
    // Both halves must match the remembered pair. If a link now leads to another module, the pair
    // differs and the earlier choice no longer applies.
    return !resolved.empty() && !code.empty() && chosen.paths.contains({resolved, code});
}

bool IsInPluginFolders(const std::string& path, const std::vector<std::string>& folders) {
    if (!path.starts_with('/'))
        return false;
    const auto isInFolders = [&folders](const std::filesystem::path& resolved) {
        return !resolved.empty() && std::ranges::any_of(folders, [&resolved](const std::string& folder) {
            // A folder that is relative or cannot be resolved matches nothing.
            const std::filesystem::path trusted = folder.starts_with('/') ? Resolved(folder) : std::filesystem::path();
            return !trusted.empty() && IsInside(resolved, trusted);
        });
    };
    // The plug-in and its code must each lie in one of the folders, though not necessarily the
    // same one.
    return isInFolders(Resolved(path)) && isInFolders(ResolvedCode(path));
}

std::string DescribeUntrustedPlugin(const std::string& path, const std::vector<std::string>& folders,
                                    const char* howToAdd) {
    // The path may come from a document, so its control characters are escaped before the text is
    // logged or shown.
    std::string text = Platform::EscapeControlCharacters(path) +
                       ": not loaded, since it lies outside the plug-in folders, and a document loads plug-ins "
                       "only from those:";
    for (const std::string& folder : folders)
        text += "\n  " + folder;
    // `howToAdd` is appended directly, so it must bring its own leading space or punctuation.
    return text + "\nMove the plug-in into one of them" + howToAdd;
}

std::vector<std::string> GetPluginFolders(const SPluginFolderConvention& convention) {
    std::vector<std::string> folders;
    // Folders from the environment come before the conventional ones, and `ChoosePluginFolders`
    // prefers earlier entries.
    for (const char* variable : convention.variables) {
        if (const char* list = std::getenv(variable))
            AddList(folders, list);
    }
    const std::string home = Platform::GetUserFolder(Platform::EUserFolder::kHome);
    for (const std::string_view folder : convention.folders) {
        if (!folder.starts_with(kInHome))
            Add(folders, std::string(folder));
        else if (!home.empty())
            Add(folders, home + '/' + std::string(folder.substr(kInHome.size())));
    }
    return folders;
}

// The first existing folder becomes the start and the other existing ones become places. If none
// exists, the start is still the first folder listed, with no places; an empty list leaves both
// empty.
SPluginFolderChoice ChoosePluginFolders(const std::vector<std::string>& folders) {
    SPluginFolderChoice choice;
    for (const std::string& folder : folders) {
        if (!System::IsDirectory(folder.c_str()))
            continue;
        if (choice.start.empty())
            choice.start = folder;
        else
            choice.places.push_back(folder);
    }
    if (choice.start.empty() && !folders.empty())
        choice.start = folders.front();
    return choice;
}

const SPluginFolderConvention& GetVSTConvention() {
    static const SPluginFolderConvention convention{{"VST_PATH", "LXVST_PATH"},
                                                    {"/usr/lib/lxvst", "/usr/lib/vst", "~/.vst", "~/.lxvst"}};
    return convention;
}

const SPluginFolderConvention& GetVST3Convention() {
    // No variables are named here, so the list comes from the fixed folders alone.
    static const SPluginFolderConvention convention{{}, {"/usr/lib/vst3", "/usr/local/lib/vst3", "~/.vst3"}};
    return convention;
}

} // namespace Quarx::Audio::PluginHost
