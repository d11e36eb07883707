/*
 * Selects, loads and saves the presets of one instance, moving values through the plug-in state
 * and recording in the shared identity which preset they came from. Indexes run through the
 * factory library and then the user's. The lock guards the exchange of the user library; presets
 * are looked up under it but applied after it is released, and listeners are notified outside it
 * too.
 */
#include "plugin/presets/PresetsManager.h"

#include "foundation/system/Files.h"
#include "plugin/presets/XMLPresetFile.h"
#include "plugin/settings/AudioPluginDataPath.h"
#include "plugin/state/Documents.h"
#include "plugin/state/PluginState.h"

namespace Quarx::Audio::Plugin {
namespace {

using Folder = Containers::IFolder<int>;

constexpr int kFactoryBank = 0;

/// In the order of their program numbers.
void AppendPrograms(const Folder& folder, bool withSubFolders, std::vector<int>& programs) {
    // Sub-folders come before the folder's own files, and this order decides the program numbers.
    if (withSubFolders) {
        for (const Folder& subFolder : folder.GetSubFolders())
            AppendPrograms(subFolder, true, programs);
    }
    for (const int index : folder.GetFiles())
        programs.push_back(index);
}

} // namespace

// A preset whose values are in memory. Its index in the factory library is also its index among
// all presets, because the built-in ones are added first.
class CPresetsManager::CBuiltInPreset : public virtual IPreset {
public:
    CBuiltInPreset(CPresetsManager& manager, const DSP::SLegacyPreset& preset, int index)
        : m_manager(manager), m_preset(preset), m_index(index) {}

    const char* GetName() const override { return m_preset.name; }

    bool Apply() override {
        m_manager.SetCurrentPresetIndex(m_index);
        m_manager.m_state.SetFilterParams(m_preset.values);
        return true;
    }

private:
    CPresetsManager& m_manager;
    const DSP::SLegacyPreset& m_preset;
    int m_index;
};

CPresetsManager::CPresetsManager(CPluginState& state, CCurrentPreset& current, const DSP::ILegacyPresets& builtIn,
                                 const CAudioPluginDataPath& dataPath, bool savesModel)
    : m_state(state), m_current(current), m_dataPath(dataPath), m_savesModel(savesModel) {
    for (int index = 0; index < builtIn.GetCount(); ++index)
        m_factory.Add(std::make_shared<CBuiltInPreset>(*this, builtIn[index], index));
    m_factory.AddFolder(dataPath.GetFactoryPresetsFolder(), *this);
    // The qualified name makes it plain that the constructor calls this class's own version,
    // without virtual dispatch.
    CPresetsManager::RefreshUserPresets();
}

void CPresetsManager::RefreshUserPresets() {
    // A library that has read no folder is not current, so the constructor's call gets past this
    // test.
    if (m_user.AreFoldersCurrent())
        return;
    CPresetLibrary user("User Presets", m_factory.GetCount());
    user.AddFolder(m_dataPath.GetUserPresetsFolder(), *this);
    // The scan is done by now, so other threads wait only for the move.
    const Core::CAutoLock lock(m_lock);
    m_user = std::move(user);
}

// With 10 factory presets, index 12 is place 2 of the user's. The range is not checked here, and
// the reference may lead to the user library, so callers hold the lock while they use it.
std::pair<const CPresetLibrary&, int> CPresetsManager::Locate(int index) const {
    if (index < m_factory.GetCount())
        return {m_factory, index};
    return {m_user, index - m_factory.GetCount()};
}

// Looked up each time, since a scan renumbers the presets and a restored state knows only the name.
int CPresetsManager::GetCurrentPresetIndex() const {
    const CCurrentPreset::SIdentity current = m_current.Get();
    const Core::CAutoLock lock(m_lock);
    for (int index = 0; index < CountPresets(); ++index) {
        const auto [library, place] = Locate(index);
        // Built-in presets have an empty path, so they are found by name, as is a state that
        // brought only a name. Of several equal names the first wins.
        if (current.selectedFile.IsEmpty() ? current.name == library.GetName(place)
                                           : current.selectedFile == library.GetPath(place))
            return index;
    }
    return kNoPreset;
}

void CPresetsManager::SetCurrentPresetIndex(int index) {
    // The file stays empty, so that merely selecting an entry does not make it one that "Save" may
    // overwrite.
    CCurrentPreset::SIdentity identity;
    {
        const Core::CAutoLock lock(m_lock);
        if (index < 0 || index >= CountPresets())
            return;
        const auto [library, place] = Locate(index);
        identity.name = library.GetName(place);
        identity.selectedFile = library.GetPath(place);
    }
    // Set notifies listeners, so it is called after the lock is released.
    m_current.Set(identity);
}

bool CPresetsManager::LoadPresetEntry(int index, const char* path) {
    // Taken before the selection below replaces it.
    const CCurrentPreset::SIdentity inForce = m_current.Get();
    SetCurrentPresetIndex(index);
    if (LoadPresetFile(path))
        return true;
    // The selected file is read again because it is by now that of the new entry.
    m_current.Set({.name = inForce.name, .file = inForce.file, .selectedFile = m_current.Get().selectedFile});
    return false;
}

std::shared_ptr<IPreset> CPresetsManager::FindNeighbour(int step) const {
    const Core::CAutoLock lock(m_lock);
    const int count = CountPresets();
    if (count == 0)
        return nullptr;
    // This takes the lock a second time on the same thread, so the lock must allow that.
    int index = GetCurrentPresetIndex();
    // Starts just outside the list: of 5 presets, "next" goes from 4 to 0, and "previous" from 0
    // to 4.
    if (index == kNoPreset)
        index = step > 0 ? count - 1 : 0;
    // Adding the count keeps the dividend from going negative, since % keeps the sign in C++: (0 -
    // 1 + 5) % 5 is 4.
    const auto [library, place] = Locate((index + step + count) % count);
    // The shared pointer keeps the preset alive when a refresh replaces the library before Step
    // applies it.
    return library.Share(place);
}

void CPresetsManager::Step(int step) {
    if (const auto preset = FindNeighbour(step))
        preset->Apply();
}

std::shared_ptr<IPreset> CPresetsManager::FindProgram(int bank, int program) const {
    const Core::CAutoLock lock(m_lock);
    // With two user sub-folders, banks 1 and 2 are those folders and bank 3 holds the loose
    // presets.
    const auto& userBanks = m_user.GetRoot().GetSubFolders();
    std::vector<int> programs;
    if (bank == kFactoryBank)
        AppendPrograms(m_factory.GetRoot(), true, programs);
    else if (bank > kFactoryBank && bank <= userBanks.GetCount())
        AppendPrograms(userBanks[bank - 1], true, programs);
    else if (bank == userBanks.GetCount() + 1)
        AppendPrograms(m_user.GetRoot(), false, programs);

    // An unknown bank leaves the list empty, so it ends here as well.
    if (program < 0 || program >= std::ssize(programs))
        return nullptr;
    // The list holds places within one library, so Share must be asked of the library it was built
    // from.
    return (bank == kFactoryBank ? m_factory : m_user).Share(programs[program]);
}

bool CPresetsManager::SelectProgram(int bank, int program) {
    const auto preset = FindProgram(bank, program);
    return preset && preset->Apply();
}

// The bypass belongs to the session: choosing a preset must not switch it.
bool CPresetsManager::WritePreset(Serialization::CXmlDataObject& document) const {
    // Serializes the whole state, then takes out what a preset must not carry; the model stays
    // only if this instance saves it.
    return m_state.SerializeTo(document) && document.RemoveItem(kBypassItem) &&
           (m_savesModel || document.RemoveItem(kModelItem));
}

bool CPresetsManager::SavePresetFile(const char* path) {
    Serialization::CXmlDataObject document(kPresetRoot);
    if (!WritePreset(document) || !document.WriteString(kPresetNameItem, GetPresetNameOfFile(path)) ||
        !document.SaveFile(path))
        return false;
    // Scans before the identity changes, so that listeners who look up the new file's index find
    // the refreshed list.
    RefreshUserPresets();
    MakeFileCurrent(path);
    return true;
}

bool CPresetsManager::LoadPresetFile(const char* path) {
    if (!ReadFile(path))
        return false;
    MakeFileCurrent(path);
    return true;
}

bool CPresetsManager::ReadFile(const char* path) {
    Serialization::CXmlDataObject document(kPresetRoot);
    // The root is checked before the state is touched. The identity is left alone, so loading the
    // user's default does not make its file the current preset.
    return document.LoadFile(path) && HasRoot(document, kPresetRoot) && m_state.DeSerializeFrom(document);
}

void CPresetsManager::MakeFileCurrent(const char* path) {
    m_current.Set({.name = GetPresetNameOfFile(path), .file = path, .selectedFile = path});
}

bool CPresetsManager::SaveUserDefaultPreset() {
    Serialization::CXmlDataObject document(kPresetRoot);
    return WritePreset(document) && SaveWithFolder(document, m_dataPath.GetUserDefaultPresetFile());
}

bool CPresetsManager::LoadUserDefaultPreset() {
    return ReadFile(m_dataPath.GetUserDefaultPresetFile());
}

bool CPresetsManager::ClearUserDefaultPreset() {
    const Core::CCharString path = m_dataPath.GetUserDefaultPresetFile();
    // Deleting fails when there is no file, but then the goal is already met, so that counts as
    // success.
    return System::DeleteFile(path) || !System::FileExists(path);
}

} // namespace Quarx::Audio::Plugin
