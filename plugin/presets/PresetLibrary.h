#pragma once

#include "audio/connections/Preset.h"
#include "foundation/core/Folder.h"
#include "foundation/system/FolderStamps.h"

#include <memory>
#include <vector>

namespace Quarx::Audio::Plugin {

class CPresetsManager;

/// [owner] The factory's presets or the user's: a list, and a tree of folders that refers to it.
class CPresetLibrary : public virtual IPresets {
public:
    /// `firstIndex` is the place of its first preset among all of the plug-in's.
    CPresetLibrary(const char* name, int firstIndex) : m_root(name), m_firstIndex(firstIndex) {}

    /// Adds a preset that has no file to the root folder.
    void Add(std::shared_ptr<IPreset> preset);

    /// Adds the preset files in and below the folder, by name, those of sub-folders first. Hidden ones are left out,
    /// and so are folders more than eight levels down; each folder is read once, wherever links lead to it.
    void AddFolder(const char* path, CPresetsManager& manager);
    /// Whether the folders that `AddFolder` read still hold what it listed.
    bool AreFoldersCurrent() const { return m_stamps.AreCurrent(); }

    int GetCount() const override { return static_cast<int>(m_entries.size()); }
    const IPreset& GetConstAt(int index) const override { return *m_entries[index].preset; }
    IPreset& GetAt(int index) override { return *m_entries[index].preset; }
    const Containers::IFolder<int>& GetRoot() const { return m_root; }

    /// The preset, kept alive for as long as the caller needs it.
    std::shared_ptr<IPreset> Share(int index) const { return m_entries[index].preset; }

    /// Empty for a preset without a file.
    const char* GetPath(int index) const { return m_entries[index].path; }

private:
    struct SEntry {
        std::shared_ptr<IPreset> preset;
        Core::CCharString path;
    };

    class CScan;

    std::vector<SEntry> m_entries;
    Containers::Folder<int> m_root;
    System::CFolderStamps m_stamps;
    int m_firstIndex;
};

} // namespace Quarx::Audio::Plugin
