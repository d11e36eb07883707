#pragma once

#include <string>
#include <vector>

// Where a format's plug-ins are looked for on this system, by the conventions of Linux hosts.
namespace Quarx::Audio::PluginHost {

/// The folders of one format, in the order in which they are looked in.
struct SPluginFolderConvention {
    /// Variables of the environment, each a list of folders separated by ':', looked in first.
    std::vector<const char*> variables;
    /// Absolute folders, or folders relative to the user's home when they start with "~/".
    std::vector<const char*> folders;
};

/// [any] The folders of the convention, whether or not they exist: absolute, normalized and each once. A relative
/// folder in a variable is left out.
std::vector<std::string> GetPluginFolders(const SPluginFolderConvention& convention);

/// Where a file panel for plug-ins opens, and the other folders that it offers.
struct SPluginFolderChoice {
    std::string start;               ///< The first folder that exists; the first of all when none does.
    std::vector<std::string> places; ///< The other folders that exist, in their order.
};

/// [any]
SPluginFolderChoice ChoosePluginFolders(const std::vector<std::string>& folders);

/// [any] Whether the file, and the shared object that loading it opens, lie inside the folders once links, "." and
/// ".." are resolved in all of them: the only plug-ins that a document may load, since loading one runs its code.
bool IsInPluginFolders(const std::string& path, const std::vector<std::string>& folders);

/// [any] Remembers, for the rest of the process, a file that the user chose to load: a document may load it too, as
/// the copy, the undo history or the user's own state of the slot do.
void RememberChosenPlugin(const std::string& path);
/// [any] Whether the user chose the file in this process, and it still leads to the shared object that it led to then,
/// once links, "." and ".." are resolved: a link changed since then leads to code that the user did not choose.
bool IsChosenPlugin(const std::string& path);

/// [any] Why a document's plug-in is not loaded from a path outside the folders: names the path and the folders, and
/// ends with `howToAdd`, which follows "Move the plug-in into one of them" and tells how else a folder is added.
std::string DescribeUntrustedPlugin(const std::string& path, const std::vector<std::string>& folders,
                                    const char* howToAdd);

/// [any] The conventions of VST 2 and VST3 plug-ins.
const SPluginFolderConvention& GetVSTConvention();
const SPluginFolderConvention& GetVST3Convention();

} // namespace Quarx::Audio::PluginHost
