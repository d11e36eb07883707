/*
 * Presents built-in presets and listed files as one run of indexes, the built-in ones first. Add
 * must precede AddFolder, because the number of built-in presets at that moment fixes how far the
 * tree's file indexes are moved.
 */
#include "plugin/presets/PresetLibrary.h"

#include "plugin/presets/XMLPresetFile.h"

namespace Quarx::Audio::Plugin {
namespace {

using Containers::Folder;
using Containers::IFolder;

/// The folder's tree with every index moved by `offset`, appended to `into`.
void AppendMoved(const IFolder<int>& folder, int offset, Folder<int>& into) {
    for (const IFolder<int>& subFolder : folder.GetSubFolders())
        AppendMoved(subFolder, offset, into.EditSubFolders().Append(Folder<int>(subFolder.GetName())));
    for (const int index : folder.GetFiles())
        into.EditFiles().Append(index + offset);
}

} // namespace

void CPresetLibrary::Add(std::shared_ptr<IPreset> preset) {
    // The count before the insertion is the new preset's index, so this comes before push_back.
    m_root.EditFiles().Append(GetBuiltInCount());
    m_builtIn.push_back(std::move(preset));
}

void CPresetLibrary::AddFolder(const char* path, CPresetsManager& manager) {
    m_manager = &manager;
    m_listing = CPresetListing::Get(m_root.GetName(), path);
    // Where no built-in preset comes first, the listing's own tree serves as it is.
    if (GetBuiltInCount() > 0) {
        Folder<int> root(m_root.GetName());
        for (const int index : m_root.GetFiles())
            root.EditFiles().Append(index);
        // With 3 built-in presets, file 0 of the listing appears as 3 in the tree, and GetFile
        // subtracts the 3 again.
        AppendMoved(m_listing->GetRoot(), GetBuiltInCount(), root);
        m_root = std::move(root);
    }
}

const Containers::IFolder<int>& CPresetLibrary::GetRoot() const {
    if (m_listing && GetBuiltInCount() == 0)
        return m_listing->GetRoot();
    return m_root;
}

std::shared_ptr<IPreset> CPresetLibrary::Share(int index) const {
    if (index < GetBuiltInCount())
        return m_builtIn[index];
    const std::scoped_lock lock(m_made->lock);
    // Inserts an empty pointer on the first request. The lock is held until it is filled, so that
    // two threads asking at once get the same preset.
    std::shared_ptr<IPreset>& entry = m_made->entries[index];
    if (!entry) {
        auto preset = std::make_shared<CXMLPresetFile>();
        preset->SetPlugin(m_manager);
        // The preset is given its place among all presets, not the one in this library: with 10
        // before it, index 2 becomes 12.
        preset->Set(m_firstIndex + index, GetFile(index).path);
        entry = std::move(preset);
    }
    return entry;
}

const char* CPresetLibrary::GetName(int index) const {
    return index < GetBuiltInCount() ? m_builtIn[index]->GetName() : GetFile(index).name.c_str();
}

const char* CPresetLibrary::GetPath(int index) const {
    return index < GetBuiltInCount() ? "" : GetFile(index).path.c_str();
}

} // namespace Quarx::Audio::Plugin
