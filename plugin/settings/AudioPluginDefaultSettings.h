#pragma once

#include "audio/connections/AudioPluginDefaultSettings.h"
#include "audio/filter/Filter.h"
#include "foundation/system/CriticalSection.h"
#include "plugin/settings/AudioPluginDataPath.h"
#include "plugin/values/AtomicValue.h"

#include <memory>

namespace Quarx::Audio::Plugin {

/// The global settings of a product, with the folders that they belong to.
class CAudioPluginDefaultSettings : public virtual IAudioPluginDefaultSettings {
public:
    /// What holds until the user decides otherwise.
    struct SFactorySettings {
        const DSP::IParamInfos& inputs;
        const DSP::IParamInfos& outputs;
        double outputRefreshRate;
    };

    /// The one object that the package's instances in this process share. The first of them makes the user's folders
    /// and reads the file.
    static std::shared_ptr<CAudioPluginDefaultSettings> Acquire(const IPackageInfo& package,
                                                                const SFactorySettings& factorySettings);

    CAudioPluginDefaultSettings(const CAudioPluginDataPath& dataPath, const SFactorySettings& factorySettings);

    const CAudioPluginDataPath& GetDataPath() const { return m_dataPath; }

    Core::CCharString GetSkinFile() const override;
    void SetSkinFile(const char* path) override;
    Core::CCharString GetFactorySkinFile() const override { return m_dataPath.GetFactorySkinFile(); }

    void GetInputCCSettings(IMIDICCSettings& settings) const override { CopyMIDICCSettings(m_inputCCs, settings); }
    void GetOutputCCSettings(IMIDICCSettings& settings) const override { CopyMIDICCSettings(m_outputCCs, settings); }
    void SetInputCCSettings(const IConstMIDICCSettings& settings) override;
    void SetOutputCCSettings(const IConstMIDICCSettings& settings) override;

    double GetOutputRefreshRate() const override { return m_refreshRate.GetValue(); }
    void SetOutputRefreshRate(double rate) override;

    /// [any]
    int GetProgramChangeChannel() const override { return m_programChangeChannel; }
    void SetProgramChangeChannel(int channel) override;

    bool Save() override;

    /// False, with nothing changed, when the file is missing, damaged or of another kind.
    bool Load();

    /// The lists themselves, for the instances that follow them. The events fire on the thread that made the change.
    const IConstMIDICCSettings& GetInputCCList() const { return m_inputCCs; }
    const IConstMIDICCSettings& GetOutputCCList() const { return m_outputCCs; }
    Core::IEventProvider& GetInputCCSettingsChangedEvent() const { return m_inputCCsChanged; }
    Core::IEventProvider& GetOutputCCSettingsChangedEvent() const { return m_outputCCsChanged; }
    Core::IEventProvider& GetOutputRefreshRateChangedEvent() const { return m_refreshRate.GetValueChangedEvent(); }

private:
    bool Serves(const CAudioPluginDataPath& dataPath, const SFactorySettings& factorySettings) const;
    Core::CCharString GetChosenSkinFile() const;

    const CAudioPluginDataPath m_dataPath;
    CMIDICCSettings m_inputCCs;
    CMIDICCSettings m_outputCCs;
    mutable System::CMTEventProvider m_inputCCsChanged;
    mutable System::CMTEventProvider m_outputCCsChanged;
    TAtomicValue<double> m_refreshRate;
    std::atomic<int> m_programChangeChannel = kProgramChangeDisabled;

    mutable System::CCriticalSection m_skinLock;
    Core::CCharString m_chosenSkinFile; ///< Empty for the factory skin, so that the choice survives a moved bundle.
};

} // namespace Quarx::Audio::Plugin
