#pragma once

#include "foundation/core/CharString.h"
#include "foundation/core/Folder.h"
#include "foundation/system/FolderStamps.h"

#include <memory>
#include <string>
#include <vector>

namespace Quarx::Audio::Plugin {

/// The preset files in and below one folder, as the process listed them last: one listing serves every instance that
/// looks at the folder while it stays as it was. Made once, then never changed, so any thread may read it.
class CPresetListing {
public:
    struct SFile {
        Core::CCharString path;
        Core::CCharString name; ///< As `GetPresetNameOfFile` gives it.
    };

    /// [any] The listing of the folder under a root of that name: the one that the process holds while the folders
    /// that it read are unchanged, or else a new one. By name, those of sub-folders first; hidden ones are left out,
    /// and so are folders more than eight levels down; each folder is read once, wherever links lead to it.
    static std::shared_ptr<const CPresetListing> Get(const char* rootName, const char* path);

    const std::vector<SFile>& GetFiles() const { return m_files; }
    /// Its items are indexes into the files.
    const Containers::Folder<int>& GetRoot() const { return m_root; }
    /// [any] Whether the folders that it read still hold what it lists.
    bool IsCurrent() const { return m_stamps.AreCurrent(); }

    /// Use `Get`.
    CPresetListing(const char* rootName, const char* path);

private:
    class CScan;

    std::vector<SFile> m_files;
    Containers::Folder<int> m_root;
    System::CFolderStamps m_stamps;
};

} // namespace Quarx::Audio::Plugin
