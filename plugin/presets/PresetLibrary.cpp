#include "plugin/presets/PresetLibrary.h"

#include "foundation/system/FolderTreeWalk.h"
#include "plugin/presets/XMLPresetFile.h"

namespace Quarx::Audio::Plugin {
namespace {

constexpr const char* kPresetExtension = ".preset";

/// Far below any real collection of presets; it ends the descent into folders that links make endless.
constexpr System::SFolderTreeBounds kFolderBounds{.deepest = 8, .skipHidden = true};

} // namespace

void CPresetLibrary::Add(std::shared_ptr<IPreset> preset) {
    m_root.EditFiles().Append(GetCount());
    m_entries.push_back({std::move(preset), {}});
}

/// Gives each folder its place in the tree of the folder that holds it.
class CPresetLibrary::CScan final : public System::IFolderTreeVisitor {
public:
    CScan(CPresetLibrary& library, CPresetsManager& manager) : m_library(library), m_manager(manager) {
        m_folders.push_back(&library.m_root);
    }

    void EnterFolder(const System::CFilePath& path) override {
        m_library.m_stamps.Add(path);
        m_folders.push_back(&m_folders.back()->EditSubFolders().Append(Containers::Folder<int>(path.GetFileName())));
    }

    void LeaveFolder() override { m_folders.pop_back(); }

    void VisitFile(const System::CFilePath& path) override {
        if (path.GetExtension() != kPresetExtension)
            return;
        auto preset = std::make_shared<CXMLPresetFile>();
        preset->SetPlugin(&m_manager);
        preset->Set(m_library.m_firstIndex + m_library.GetCount(), path);
        m_folders.back()->EditFiles().Append(m_library.GetCount());
        m_library.m_entries.push_back({std::move(preset), path});
    }

private:
    CPresetLibrary& m_library;
    CPresetsManager& m_manager;
    std::vector<Containers::Folder<int>*> m_folders;
};

void CPresetLibrary::AddFolder(const char* path, CPresetsManager& manager) {
    CScan scan(*this, manager);
    m_stamps.Add(path ? path : "");
    System::WalkFolderTree(path, scan, kFolderBounds);
}

} // namespace Quarx::Audio::Plugin
