#pragma once

#include "audio/connections/PresetsManager.h"
#include "audio/filter/LegacyPresets.h"
#include "foundation/system/CriticalSection.h"
#include "plugin/presets/CurrentPreset.h"
#include "plugin/presets/PresetLibrary.h"

namespace Quarx::Serialization {
class CXmlDataObject;
}

namespace Quarx::Audio::Plugin {

class CAudioPluginDataPath;
class CPluginState;

/// The presets of one instance. Indexes count through the filter's built-in presets, the factory files and the user's.
class CPresetsManager : public virtual IPresetsManager {
public:
    static constexpr int kNoPreset = -1;

    /// All are borrowed. Scans both folders.
    CPresetsManager(CPluginState& state, CCurrentPreset& current, const DSP::ILegacyPresets& builtIn,
                    const CAudioPluginDataPath& dataPath, bool savesModel);

    Core::CCharString GetCurrentPresetName() const override { return m_current.Get().name; }
    Core::CCharString GetCurrentPresetFile() const override { return m_current.Get().file; }
    Core::IEventProvider& GetPresetChangedEvent() const override { return m_current.GetChangedEvent(); }

    void SelectPreviousPreset() override { Step(-1); }
    void SelectNextPreset() override { Step(1); }
    bool SavePresetFile(const char* path) override;
    bool LoadPresetFile(const char* path) override;
    bool SaveUserDefaultPreset() override;
    bool ClearUserDefaultPreset() override;

    IPresets& GetFactoryPresets() override { return m_factory; }
    IPresets& GetUserPresets() override { return m_user; }
    const Containers::IFolder<int>& GetFactoryPresetFolder() const override { return m_factory.GetRoot(); }
    const Containers::IFolder<int>& GetUserPresetFolder() const override { return m_user.GetRoot(); }
    void RefreshUserPresets() override;

    /// False when there is none, or it is damaged.
    bool LoadUserDefaultPreset();

    /// [not audio] These three.
    /// Setting the index loads nothing, and ignores one out of range.
    int GetCurrentPresetIndex() const;
    void SetCurrentPresetIndex(int index);

    /// Selects the entry and loads its file. When that fails, the name and the file of the preset whose values are
    /// still in force come back, but the entry stays selected, so that stepping through the presets gets past it.
    bool LoadPresetEntry(int index, const char* path);

    /// Bank 0 is the factory's; each of the user's sub-folders is a further bank, and the user's loose presets are the
    /// last. False when the numbers name no preset, or it does not load.
    bool SelectProgram(int bank, int program);

private:
    class CBuiltInPreset;

    int CountPresets() const { return m_factory.GetCount() + m_user.GetCount(); }
    std::pair<const CPresetLibrary&, int> Locate(int index) const;
    std::shared_ptr<IPreset> FindProgram(int bank, int program) const;
    std::shared_ptr<IPreset> FindNeighbour(int step) const;
    void Step(int step);
    bool WritePreset(Serialization::CXmlDataObject& document) const;
    bool ReadFile(const char* path);
    void MakeFileCurrent(const char* path);

    CPluginState& m_state;
    CCurrentPreset& m_current;
    const CAudioPluginDataPath& m_dataPath;
    const bool m_savesModel;
    CPresetLibrary m_factory{"Factory Presets", 0};

    /// Only the user-interface thread changes the user's presets, so that thread alone may read them without the lock.
    mutable System::CCriticalSection m_lock;
    CPresetLibrary m_user{"", 0};
};

} // namespace Quarx::Audio::Plugin
