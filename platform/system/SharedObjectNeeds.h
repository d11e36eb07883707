#pragma once

#include "platform/system/SystemBounds.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a shared object asks of the dynamic loader, read from its file without loading it: a foreign plug-in's code is
// run only once we know that it can live in this process.
namespace Quarx::Platform {

/// The entries of an object's dynamic section that decide which libraries come with it, and when it is bound.
struct SSharedObjectNeeds {
    std::vector<std::string> libraries; ///< The needed libraries' names, in the object's order.
    std::string runPath;                ///< Folders separated by ':'; empty when the object has none.
    std::string rPath;                  ///< The older form, which the loader ignores when a run path is there.
    bool bindsAtLoad = false;           ///< Linked to have all its own symbols bound when it is loaded ("-z now").
};

/// [any] Nothing when the file is not a 64-bit little-endian ELF object or its dynamic section cannot be read.
/// Only the headers and what they point to are read, each checked against the file's size.
std::optional<SSharedObjectNeeds> ReadSharedObjectNeeds(const std::string& path);

/// [any] The file that the dynamic loader would load for a library that the object at `neededBy` needs; empty when
/// there is none. It looks where the loader looks, in its order: the object's own search folders (with "$ORIGIN" as
/// the object's folder), LD_LIBRARY_PATH, the folders that the system's loader configuration lists, and the default
/// folders of this architecture.
std::string FindNeededLibrary(const std::string& name, const std::string& neededBy, const SSharedObjectNeeds& needs);

/// What a search through the libraries that an object needs found.
struct SNeededLibrarySearch {
    std::string found;     ///< The name, as it is needed, of the first library that matched; empty when none did.
    std::string unchecked; ///< Why the search ended before it had looked at every library; empty when it had not.
};

/// [any] The first library that `matches`: the object's own needs first, then those of the libraries that it needs,
/// and so on, as the loader loads them. Each file is read once. The work is bounded, whatever the files hold: at most
/// `kMaxLibrariesRead` files, and `kMaxSearchSteps` steps in all, where each folder tried is a step, and so is each
/// file read, with one more for each `kSearchStepBytes` of the names that it gives.
SNeededLibrarySearch FindNeededLibraryWhere(const std::string& path,
                                            const std::function<bool(std::string_view name)>& matches);

inline constexpr std::size_t kSearchStepBytes = 4096;

} // namespace Quarx::Platform
