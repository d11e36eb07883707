#pragma once

#include "audio/connections/Preset.h"
#include "foundation/core/Folder.h"
#include "plugin/presets/PresetListing.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Quarx::Audio::Plugin {

class CPresetsManager;

/// The factory's presets or the user's: a list, and a tree of folders that refers to it. The files come from the
/// listing that the process shares; the entry of a file is made for this instance when it is first asked for. One
/// thread at a time changes it.
class CPresetLibrary : public virtual IPresets {
public:
    /// `firstIndex` is the place of its first preset among all of the plug-in's.
    CPresetLibrary(const char* name, int firstIndex) : m_root(name), m_firstIndex(firstIndex) {}

    /// Adds a preset that has no file to the root folder, before the folder's.
    void Add(std::shared_ptr<IPreset> preset);

    /// Takes the preset files in and below the folder, as `CPresetListing::Get` lists them, once; their entries apply
    /// to the manager's instance, which is borrowed.
    void AddFolder(const char* path, CPresetsManager& manager);
    /// Whether the folders that `AddFolder` read still hold what it listed.
    bool AreFoldersCurrent() const { return m_listing && m_listing->IsCurrent(); }

    int GetCount() const override { return GetBuiltInCount() + GetFileCount(); }
    const IPreset& GetConstAt(int index) const override { return *Share(index); }
    IPreset& GetAt(int index) override { return *Share(index); }
    const Containers::IFolder<int>& GetRoot() const;

    /// The preset, kept alive for as long as the caller needs it.
    std::shared_ptr<IPreset> Share(int index) const;

    /// Both without making the preset's entry. The path is empty for a preset without a file.
    const char* GetName(int index) const;
    const char* GetPath(int index) const;

private:
    /// The entries of files that were asked for, by index; any thread, under the lock.
    struct SMadeEntries {
        std::mutex lock;
        std::unordered_map<int, std::shared_ptr<IPreset>> entries;
    };

    int GetBuiltInCount() const { return static_cast<int>(m_builtIn.size()); }
    int GetFileCount() const { return m_listing ? static_cast<int>(m_listing->GetFiles().size()) : 0; }
    const CPresetListing::SFile& GetFile(int index) const { return m_listing->GetFiles()[index - GetBuiltInCount()]; }

    std::vector<std::shared_ptr<IPreset>> m_builtIn;
    std::shared_ptr<const CPresetListing> m_listing;
    /// The tree, where the built-in presets come before the listing's, whose indexes it moves by their number.
    Containers::Folder<int> m_root;
    CPresetsManager* m_manager = nullptr;
    std::unique_ptr<SMadeEntries> m_made = std::make_unique<SMadeEntries>();
    int m_firstIndex;
};

} // namespace Quarx::Audio::Plugin
