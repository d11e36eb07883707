/*
 * Shares one object of global settings among the instances in a process that have the same folders
 * and parameter counts, and keeps it in an XML document. Acquire finds that object or makes and
 * loads it. Load reads into local variables and then goes through the public setters, which bring
 * values into range and fire the events. The setters change memory alone; Save writes the file.
 */
#include "plugin/settings/AudioPluginDefaultSettings.h"

#include "datamodel/info/ParamInfo.h"
#include "foundation/system/ConfinedFile.h"
#include "foundation/system/Files.h"
#include "plugin/state/Documents.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace Quarx::Audio::Plugin {
namespace {

// The form that Save writes, and the latest one that Load accepts.
constexpr int kVersion = 1;
constexpr double kLowestRefreshRate = 1;
constexpr double kMaxRefreshRate = 1000;
constexpr int kFirstChannel = 1;
constexpr int kMaxChannel = 16;

constexpr const char* kSkinItem = "skinFile";
constexpr const char* kRefreshRateItem = "outputRefreshRate";
constexpr const char* kProgramChannelItem = "programChangeChannel";

/// Settings that tie no controller yet and span the whole range of their parameters.
CMIDICCSettings MakeCCSettings(const DSP::IParamInfos& infos, const CMIDICCSetting& prototype, int channel) {
    CMIDICCSettings settings;
    // The lists run in parallel: the setting at an index belongs to the parameter at the same
    // index.
    for (const auto& info : infos) {
        CMIDICCSetting& setting = settings.Append(prototype);
        setting.SetChannel(channel);
        setting.SetMin(info.GetMin());
        setting.SetMax(info.GetMax());
    }
    return settings;
}

} // namespace

std::shared_ptr<CAudioPluginDefaultSettings>
CAudioPluginDefaultSettings::Acquire(const IPackageInfo& package, const SFactorySettings& factorySettings) {
    static std::mutex mutex;
    // Weak entries let the settings end with the last instance that holds them; the next Acquire
    // then reads the file again.
    static std::vector<std::weak_ptr<CAudioPluginDefaultSettings>> inUse;

    const CAudioPluginDataPath dataPath(package);
    // Held until the return, Load included: two instances that start at once get the same object,
    // and neither sees it before the file has been read.
    const std::lock_guard lock(mutex);
    std::erase_if(inUse, [](const auto& entry) { return entry.expired(); });
    for (const auto& entry : inUse) {
        // Locking first makes this function an owner, so the object cannot end between the check
        // and the return.
        if (auto settings = entry.lock(); settings && settings->Serves(dataPath, factorySettings))
            return settings;
    }

    // The file dialogs start in these.
    System::CreateDirectoryPath(dataPath.GetUserPresetsFolder());
    System::CreateDirectoryPath(dataPath.GetUserSkinsFolder());
    // Skins share these with each other and with the user's presets, so a skin that lies loose in one writes nothing.
    for (const char* shared :
         {dataPath.GetUserDocumentsPath(), dataPath.GetUserSkinsFolder(), dataPath.GetUserPresetsFolder()})
        System::MarkSharedFolder(shared);
    auto settings = std::make_shared<CAudioPluginDefaultSettings>(dataPath, factorySettings);
    // The result does not matter: when nothing could be loaded, the factory settings from the
    // constructor stay in force.
    settings->Load();
    inUse.push_back(settings);
    return settings;
}

// Inputs start out accepting any channel, whereas an output must name the one it sends on and
// starts with the first. The references in the factory settings are used only during this call.
CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const CAudioPluginDataPath& dataPath,
                                                         const SFactorySettings& factorySettings)
    : m_dataPath(dataPath),
      m_inputCCs(MakeCCSettings(factorySettings.inputs, CInputMIDICCSetting(), IMIDICCSetting::kAnyChannel)),
      m_outputCCs(MakeCCSettings(factorySettings.outputs, CMIDICCSetting(), kFirstChannel)),
      m_refreshRate(factorySettings.outputRefreshRate) {
}

// Settings belong to parameters by index, so an instance with five inputs cannot use a list made
// for four. Only the counts are compared, not the ranges or the factory refresh rate.
bool CAudioPluginDefaultSettings::Serves(const CAudioPluginDataPath& dataPath,
                                         const SFactorySettings& factorySettings) const {
    return m_dataPath == dataPath && m_inputCCs.GetCount() == factorySettings.inputs.GetCount() &&
           m_outputCCs.GetCount() == factorySettings.outputs.GetCount();
}

// Returns a copy made under the lock, because another thread may replace the text in SetSkinFile.
Core::CCharString CAudioPluginDefaultSettings::GetChosenSkinFile() const {
    const Core::CAutoLock lock(m_skinLock);
    return m_chosenSkinFile;
}

Core::CCharString CAudioPluginDefaultSettings::GetSkinFile() const {
    const Core::CCharString chosen = GetChosenSkinFile();
    return chosen.IsEmpty() ? GetFactorySkinFile() : chosen;
}

void CAudioPluginDefaultSettings::SetSkinFile(const char* path) {
    const Core::CAutoLock lock(m_skinLock);
    // The factory skin's own path is stored as no choice, which GetSkinFile turns back into the
    // factory path of the day.
    m_chosenSkinFile = GetFactorySkinFile() == path ? "" : path;
}

void CAudioPluginDefaultSettings::SetInputCCSettings(const IConstMIDICCSettings& settings) {
    CopyMIDICCSettings(settings, m_inputCCs);
    // Fired after the copy, so that a listener that reads the list finds the new settings.
    m_inputCCsChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(const IConstMIDICCSettings& settings) {
    CopyMIDICCSettings(settings, m_outputCCs);
    m_outputCCsChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputRefreshRate(double rate) {
    // Comparisons with NaN are false, so clamp could not bound it; the present rate stays instead.
    // Other values move to the nearest limit: 0 becomes 1, and 5000 becomes 1000.
    if (!std::isnan(rate))
        m_refreshRate.SetValue(std::clamp(rate, kLowestRefreshRate, kMaxRefreshRate));
}

void CAudioPluginDefaultSettings::SetProgramChangeChannel(int channel) {
    // Unlike the refresh rate, a channel out of range is not moved to the nearest limit: 17 turns
    // program changes off instead of selecting 16.
    const bool isValid = channel >= kProgramChangeOnAllChannels && channel <= kMaxChannel;
    m_programChangeChannel = isValid ? channel : kProgramChangeDisabled;
}

bool CAudioPluginDefaultSettings::Save() {
    Serialization::CXmlDataObject document(kGlobalSettingsRoot);
    // The chain stops at the first failure, so an incomplete document never gets as far as
    // replacing the file.
    return document.WriteInt(kVersionItem, kVersion) && document.WriteString(kSkinItem, GetChosenSkinFile()) &&
           document.WriteDouble(kRefreshRateItem, GetOutputRefreshRate()) &&
           document.WriteInt(kProgramChannelItem, GetProgramChangeChannel()) &&
           WriteCCSettings(document, kInputCCSettingsItem, m_inputCCs) &&
           WriteCCSettings(document, kOutputCCSettingsItem, m_outputCCs) &&
           SaveWithFolder(document, m_dataPath.GetGlobalSettingsFile());
}

bool CAudioPluginDefaultSettings::Load() {
    Serialization::CXmlDataObject document(kGlobalSettingsRoot);
    Core::CCharString skinFile;
    double refreshRate = 0;
    int channel = 0;
    // Reading works on copies, because ReadCCSettings may fail halfway through a list. They start
    // from the present settings, which remain for the parameters that a shorter stored list does
    // not reach.
    CMIDICCSettings inputs = m_inputCCs;
    CMIDICCSettings outputs = m_outputCCs;
    const bool isSound = document.LoadFile(m_dataPath.GetGlobalSettingsFile()) &&
                         HasRoot(document, kGlobalSettingsRoot) && HasVersionUpTo(document, kVersion) &&
                         document.ReadText(kSkinItem, skinFile) && document.ReadDouble(kRefreshRateItem, refreshRate) &&
                         document.ReadInt(kProgramChannelItem, channel) &&
                         ReadCCSettings(document, kInputCCSettingsItem, inputs) &&
                         ReadCCSettings(document, kOutputCCSettingsItem, outputs);
    if (!isSound)
        return false;

    // From here on nothing can fail. A stored rate of 0 is raised to 1 by its setter, and both
    // list events fire even if the settings are the same as before.
    SetSkinFile(skinFile);
    SetOutputRefreshRate(refreshRate);
    SetProgramChangeChannel(channel);
    SetInputCCSettings(inputs);
    SetOutputCCSettings(outputs);
    return true;
}

} // namespace Quarx::Audio::Plugin
