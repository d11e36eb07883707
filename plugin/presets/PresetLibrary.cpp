#include "plugin/presets/PresetLibrary.h"

#include "foundation/system/DirectoryWalker.h"
#include "foundation/system/Files.h"
#include "plugin/presets/XMLPresetFile.h"

namespace Quarx::Audio::Plugin {
namespace {

constexpr const char* kPresetExtension = ".preset";

/// Ends the descent into a link that leads back to its own folder.
constexpr int kDeepestFolder = 8;

std::vector<System::CFilePath> ListVisibleEntries(const char* folder) {
    std::vector<System::CFilePath> paths;
    System::CDirectoryWalker walker(folder);
    for (walker.First(); !walker.IsEnd(); walker.Next()) {
        if (walker.GetValue()[0] != '.')
            paths.emplace_back(folder).Append(walker.GetValue());
    }
    return paths;
}

} // namespace

void CPresetLibrary::Add(std::shared_ptr<IPreset> preset) {
    m_root.EditFiles().Append(GetCount());
    m_entries.push_back({std::move(preset), {}});
}

void CPresetLibrary::Scan(const char* path, Containers::Folder<int>& folder, int depth, CPresetsManager& manager) {
    std::vector<System::CFilePath> files;
    for (const System::CFilePath& entry : ListVisibleEntries(path)) {
        if (!System::IsDirectory(entry)) {
            if (entry.GetExtension() == kPresetExtension)
                files.push_back(entry);
        } else if (depth < kDeepestFolder) {
            auto& subFolder = folder.EditSubFolders().Append(Containers::Folder<int>(entry.GetFileName()));
            Scan(entry, subFolder, depth + 1, manager);
        }
    }

    for (const System::CFilePath& file : files) {
        auto preset = std::make_shared<CXMLPresetFile>();
        preset->SetPlugin(&manager);
        preset->Set(m_firstIndex + GetCount(), file);
        folder.EditFiles().Append(GetCount());
        m_entries.push_back({std::move(preset), file});
    }
}

} // namespace Quarx::Audio::Plugin
